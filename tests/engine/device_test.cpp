/*
 * Checks calendar time conversion, the replaceable clock, language detection from the environment
 * and the opening of web addresses. Clock, clock offset, address opener and log echo are
 * process-wide, so a test that changes one puts it back by hand before it ends. The clocks and the
 * opener handed over are locals of the test, which makes that last step necessary: a pointer left
 * behind would outlive its object. Expected times are mostly compared as text, which covers
 * ToString along with the arithmetic.
 */
#include "engine/device.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <random>
#include <thread>
#include <vector>

#include "engine/file_io.h"
#include "engine/log.h"
#include "temp_folder.h"

namespace {

using engine::DateTime;
namespace Device = engine::Device;
using test_support::ScopedEnv;

TEST(DateTimeTest, SecondsMatchKnownInstants) {
    struct Case {
        DateTime time;
        std::int64_t seconds;
    };
    // The instants sit where day counting tends to slip. 2000-02-29 12:00 is 11016 whole days and
    // 43200 seconds: 11016 * 86400 + 43200 = 951825600, and the next midnight is day 11017.
    // 2147483648 is one more than a signed 32-bit count can hold.
    const Case cases[] = {
        {{1970, 1, 1, 0, 0, 0}, 0},
        {{1969, 12, 31, 23, 59, 59}, -1},
        {{2000, 2, 29, 12, 0, 0}, 951825600},
        {{2000, 3, 1, 0, 0, 0}, 951868800},
        {{2038, 1, 19, 3, 14, 8}, 2147483648LL},
        {{2100, 3, 1, 0, 0, 0}, 4107542400LL},  // 2100 is not a leap year
        {{1900, 1, 1, 0, 0, 0}, -2208988800LL},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.time.ToSeconds(), c.seconds) << c.time.ToString();
        // For negative counts the way back has to round down, not towards zero: -1 belongs to day
        // -1 at second 86399, which is 23:59:59 on the last day of 1969.
        EXPECT_EQ(DateTime::FromSeconds(c.seconds).ToString(), c.time.ToString());
    }
}

TEST(DateTimeTest, FromSecondsInvertsToSeconds) {
    // A fixed seed gives the same 2000 instants on each run, so a failure can be repeated.
    std::mt19937_64 random(7);
    // The range runs from about 1811 to 2223, so it crosses 1970 and the years 1900, 2000 and 2100
    // while the year keeps the four digits Parse expects.
    std::uniform_int_distribution<std::int64_t> seconds(-5000000000LL, 8000000000LL);
    for (int i = 0; i < 2000; ++i) {
        std::int64_t s = seconds(random);
        DateTime t = DateTime::FromSeconds(s);
        ASSERT_EQ(t.ToSeconds(), s);
        DateTime parsed;
        ASSERT_TRUE(DateTime::Parse(t.ToString(), parsed)) << t.ToString();
        ASSERT_EQ(parsed.ToSeconds(), s);
    }
}

TEST(DateTimeTest, ParseIsStrict) {
    struct Case {
        const char* text;
        bool ok;
    };
    // Fields have a fixed width, so a one-digit month, a missing seconds field and a trailing
    // space all fail. Ranges follow the calendar: 29 February passes in 2024 but not in 2023.
    // "+026" has the right width and would pass a number reader that accepts signs.
    const Case cases[] = {
        {"2026-03-05 07:08:09", true},   {"2024-02-29 23:59:59", true},  {"0001-01-01 00:00:00", true},
        {"2023-02-29 10:00:00", false},  {"2026-13-01 00:00:00", false}, {"2026-00-10 00:00:00", false},
        {"2026-04-31 00:00:00", false},  {"2026-01-01 24:00:00", false}, {"2026-01-01 00:60:00", false},
        {"2026-01-01 00:00:60", false},  {"2026-1-01 00:00:00", false},  {"2026-01-01T00:00:00", false},
        {"2026-01-01 00:00:00 ", false}, {"2026-01-01 00:00", false},    {"", false},
        {"2026-01-01 0a:00:00", false},  {"+026-01-01 00:00:00", false}, {"01/01/2026 00:00:00", false},
    };
    for (const Case& c : cases) {
        // A recognisable valid time, so any field written by a failed parse shows up in the text
        // below.
        DateTime out{1999, 9, 9, 9, 9, 9};
        EXPECT_EQ(DateTime::Parse(c.text, out), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(out.ToString(), c.text);
        } else {
            EXPECT_EQ(out.ToString(), "1999-09-09 09:09:09") << "a failed parse must not touch the output";
        }
    }
}

TEST(DeviceTest, ClockCanBeReplacedAndRestored) {
    engine::FakeClock fake({2026, 12, 31, 23, 59, 30});
    Device::SetClock(&fake);
    EXPECT_EQ(Device::Now().ToString(), "2026-12-31 23:59:30");
    // 23:59:30 plus 45 seconds carries through minute, hour, day, month and year at once.
    fake.AdvanceSeconds(45);
    EXPECT_EQ(Device::Now().ToString(), "2027-01-01 00:00:15");
    // Null brings back the system clock; the checks after it can only ask for a plausible year and
    // well-formed text.
    Device::SetClock(nullptr);
    DateTime now = Device::Now();
    EXPECT_GE(now.year, 2024);
    DateTime parsed;
    EXPECT_TRUE(DateTime::Parse(now.ToString(), parsed));
}

TEST(DeviceTest, ClockOffsetMovesWhicheverClockIsInUse) {
    engine::FakeClock fake({2026, 12, 31, 23, 0, 0});
    Device::SetClock(&fake);
    Device::SetClockOffsetSeconds(3600);
    EXPECT_EQ(Device::Now().ToString(), "2027-01-01 00:00:00");
    fake.AdvanceSeconds(30);
    EXPECT_EQ(Device::Now().ToString(), "2027-01-01 00:00:30") << "the offset rides on the clock, not a copy";
    // With the offset gone the 30 seconds remain, because they were added to the fake clock
    // itself.
    Device::SetClockOffsetSeconds(0);
    EXPECT_EQ(Device::Now().ToString(), "2026-12-31 23:00:30");
    Device::SetClock(nullptr);
}

TEST(DeviceTest, LanguageFromTheLocale) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* language;
    };
    // The first variable that is not empty decides, in the order LC_ALL, LC_MESSAGES, LANG. The
    // search stops there even when the value names no language: "C" in LC_ALL gives "en" although
    // the other two say Spanish. Otherwise the two leading letters count, in lower case, and "x"
    // or "12_34" falls back to "en".
    const Case cases[] = {
        {nullptr, nullptr, "es_ES.UTF-8", "es"},
        {nullptr, nullptr, "en_GB.UTF-8", "en"},
        {nullptr, nullptr, "pt_BR", "pt"},
        {nullptr, nullptr, "de", "de"},
        {nullptr, nullptr, "FR_fr", "fr"},
        {nullptr, nullptr, "ca_ES@valencia", "ca"},
        {nullptr, nullptr, "C", "en"},
        {nullptr, nullptr, "POSIX", "en"},
        {nullptr, nullptr, "C.UTF-8", "en"},
        {nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, "x", "en"},
        {nullptr, nullptr, "12_34", "en"},
        {nullptr, "es_MX.UTF-8", "en_US.UTF-8", "es"},
        {"fr_FR.UTF-8", "es_ES", "en_US", "fr"},
        {"", "", "es_AR", "es"},  // empty counts as unset
        {"C", "es_ES", "es_ES", "en"},
    };
    for (const Case& c : cases) {
        ScopedEnv lcAll("LC_ALL", c.lcAll);
        ScopedEnv lcMessages("LC_MESSAGES", c.lcMessages);
        ScopedEnv lang("LANG", c.lang);
        // Null pointers are printed as "-", since streaming a null char pointer is undefined.
        EXPECT_EQ(Device::SystemLanguage(), c.language)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}

TEST(DeviceTest, IdentityConstants) {
    EXPECT_EQ(Device::AppId(), "com.arcaderacer.game");
    EXPECT_EQ(Device::AppVersion(), "1.0.0");
}

// Takes the place of the real launcher and keeps the addresses that get past the checks in
// OpenUrl, so no browser starts.
class RecordingOpener : public engine::UrlOpener {
public:
    bool Open(const std::string& url) const override {
        opened.push_back(url);
        return true;
    }
    // Mutable because Open is const in the interface.
    mutable std::vector<std::string> opened;
};

TEST(DeviceTest, OnlyPlainWebAddressesAreOpened) {
    RecordingOpener opener;
    Device::SetUrlOpener(&opener);
    engine::Log::SetEchoToStderr(false);
    const char* accepted[] = {"https://example.com/privacy", "http://example.com",
                              "HTTPS://example.com/store?id=com.arcaderacer.game&hl=es"};
    const char* refused[] = {"file:///etc/passwd",
                             "javascript:alert(1)",
                             "ftp://example.com",
                             "https://",
                             "https://exa mple.com",
                             "https://example.com/\n--new-window",
                             "example.com",
                             "-https://example.com",
                             "market://details?id=x",
                             "https://a.com/\x7f",
                             ""};
    for (const char* url : accepted) EXPECT_TRUE(Device::OpenUrl(url)) << url;
    {
        engine::LogCapture capture;
        for (const char* url : refused) EXPECT_FALSE(Device::OpenUrl(url)) << url;
        // One message for each refusal, neither silent nor repeated.
        EXPECT_EQ(capture.Count("Refused to open"), static_cast<int>(std::size(refused)));
    }
    // Accepted addresses arrive in order and unchanged, the capital "HTTPS" included, and no
    // refused one got through.
    EXPECT_EQ(opener.opened, std::vector<std::string>(std::begin(accepted), std::end(accepted)));
    Device::SetUrlOpener(nullptr);
    engine::Log::SetEchoToStderr(true);
}

// The real launcher, with a stand-in xdg-open first on the PATH: the address must arrive as one argument,
// untouched by any shell, and the game must not wait for the program.
TEST(DeviceTest, LauncherPassesTheAddressAsOneArgumentWithoutAShell) {
    test_support::TempFolder folder;
    std::string script = folder.File("xdg-open");
    // The script writes the argument count and the first argument to a ".part" file and then
    // renames it, so the wait below cannot find a half-written result.
    ASSERT_TRUE(
        engine::FileIo::WriteAtomic(script,
                                    "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$RACER_TEST_OUT.part\"\nmv "
                                    "\"$RACER_TEST_OUT.part\" \"$RACER_TEST_OUT\"\n"));
    ASSERT_EQ(::chmod(script.c_str(), 0755), 0);
    std::string out = folder.File("opened.txt");
    // The old PATH stays behind the test folder because the script itself needs mv.
    std::string path = folder.Path() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");
    ScopedEnv pathVar("PATH", path.c_str());
    ScopedEnv outVar("RACER_TEST_OUT", out.c_str());
    std::string pwned = folder.File("pwned");
    // ${IFS} becomes white space in a shell, so the address contains no literal space, which
    // OpenUrl would refuse, yet either substitution would create the "pwned" file if a shell read
    // it.
    std::string url = "https://example.com/?a=1&b=$(touch${IFS}" + pwned + ");`touch${IFS}" + pwned + "`";

    ASSERT_TRUE(Device::OpenUrl(url));
    // The launcher runs on its own; give it a generous while to write what it received.
    for (int i = 0; i < 500 && !engine::FileIo::Exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The wait gives up after 500 * 10 ms, about 5 seconds; without a file Read yields no value
    // and this comparison fails.
    EXPECT_EQ(engine::FileIo::Read(out), "1|" + url);
    EXPECT_FALSE(engine::FileIo::Exists(pwned));
}

}  // namespace
