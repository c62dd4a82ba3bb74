/*
 * Supplies local time, calendar arithmetic, the language and URL opening, with a replaceable clock
 * and opener. Device::Now reads the chosen clock and, when an offset is set, goes through
 * ToSeconds and FromSeconds, which rest on the day-count pair below. OpenUrl checks an address
 * before handing it to the installed opener or to xdg-open. The settings are shared statics
 * without a lock, so changing them while another thread reads them needs outside synchronisation.
 */
#include "engine/device.h"

#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "engine/log.h"

namespace engine {

namespace {

constexpr std::int64_t SECONDS_PER_DAY = 86400;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before. 1970-01-01 becomes year 1969, era 4, yoe 369, doy 306 and doe 135080, and 4
    // * 146097 + 135080 - 719468 is 0.
    y -= m <= 2 ? 1 : 0;
    // Division truncates toward zero, so negative years are shifted first to round down; year -1
    // falls in era -1.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365. The last term matters on the final day of an
    // era: for doe 146096 it gives 145999 / 365 = 399, where 146000 would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // Undoes the March start: January and February go back to the following calendar year.
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2 ? 1 : 0));
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1 to 12, as it indexes the table.
    return month == 2 && IsLeapYear(year) ? 29 : DAYS[month - 1];
}

// Exactly `count` decimal digits at `text[at]`.
bool ReadDigits(std::string_view text, std::size_t at, std::size_t count, int& out) {
    // The caller must have checked that the text is long enough. On a non-digit, out keeps its old
    // value.
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
        value = value * 10 + (text[i] - '0');
    }
    out = value;
    return true;
}

class SystemClock : public Clock {
public:
    DateTime Now() const override {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        if (localtime_r(&now, &local) == nullptr) return DateTime::FromSeconds(now);
        // tm counts years from 1900 and months from 0. A leap second, 60, is held at 59, the
        // highest second Parse accepts.
        return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                local.tm_hour,        local.tm_min,     local.tm_sec < 60 ? local.tm_sec : 59};
    }
};

struct DeviceState {
    SystemClock systemClock;
    const Clock* clock = nullptr;
    std::int64_t clockOffsetSeconds = 0;
    const UrlOpener* urlOpener = nullptr;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

// "es_ES.UTF-8" -> "es"; the language is the letters before the territory, codeset or modifier.
std::string LanguageOf(std::string_view locale) {
    std::size_t end = locale.find_first_of("_.@-");
    std::string_view language = locale.substr(0, end);
    // Anything but two or three letters gives an empty result, which SystemLanguage turns into
    // "en".
    if (language.size() < 2 || language.size() > 3) return {};
    std::string lower;
    for (char c : language) {
        if (!std::isalpha(static_cast<unsigned char>(c))) return {};
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // Only the text is lowered, so the prefix must be given in lower case.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

bool IsOpenableUrl(std::string_view url) {
    std::size_t schemeLength = StartsWithNoCase(url, "https://")  ? 8
                               : StartsWithNoCase(url, "http://") ? 7
                                                                  : 0;
    // A bare scheme with nothing after it is refused.
    if (schemeLength == 0 || url.size() == schemeLength) return false;
    for (char ch : url) {
        auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7f) return false;
    }
    return true;
}

// Double fork: the browser launcher is reparented to init, so we neither wait for it nor leave a zombie.
bool LaunchXdgOpen(const std::string& url) {
    // execvp wants writable strings, and building them before the fork leaves the children nothing
    // to do but exec or exit.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = ::fork();
    if (child < 0) {
        Log::Error("Cannot open {}: fork failed", url);
        return false;
    }
    if (child == 0) {
        pid_t launcher = ::fork();
        if (launcher == 0) {
            ::execvp(argv[0], argv);
            ::_exit(127);
        }
        ::_exit(launcher < 0 ? 1 : 0);
    }
    int status = 0;
    // A signal can interrupt the wait, which is then repeated. It is short, as the first child
    // exits right after its own fork.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // This status only tells whether the second fork worked. If xdg-open is not found, the 127
    // goes to a process nobody here waits for, and the result is still true.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        Log::Error("Cannot open {}: the launcher could not be started", url);
        return false;
    }
    return true;
}

}  // namespace

std::int64_t DateTime::ToSeconds() const {
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * SECONDS_PER_DAY +
           hour * 3600 + minute * 60 + second;
}

DateTime DateTime::FromSeconds(std::int64_t seconds) {
    std::int64_t days = seconds / SECONDS_PER_DAY;
    std::int64_t rest = seconds % SECONDS_PER_DAY;
    // Keeps the time of day positive before 1970: -1 gives day 0 and rest -1, corrected to day -1
    // and rest 86399, which is 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += SECONDS_PER_DAY;
        --days;
    }
    DateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

std::string DateTime::ToString() const {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", year, month, day, hour, minute, second);
}

bool DateTime::Parse(std::string_view text, DateTime& out) {
    // Strictly "yyyy-MM-dd HH:mm:ss": a stored time that is anything else is treated as absent.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':') {
        return false;
    }
    // Filled apart from out, so a refused text leaves the caller's value alone.
    DateTime t;
    if (!ReadDigits(text, 0, 4, t.year) || !ReadDigits(text, 5, 2, t.month) ||
        !ReadDigits(text, 8, 2, t.day) || !ReadDigits(text, 11, 2, t.hour) ||
        !ReadDigits(text, 14, 2, t.minute) || !ReadDigits(text, 17, 2, t.second)) {
        return false;
    }
    // The month is tested first because DaysInMonth indexes by it. 2023-02-29 is refused,
    // 2024-02-29 accepted.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) || t.hour > 23 ||
        t.minute > 59 || t.second > 59) {
        return false;
    }
    out = t;
    return true;
}

namespace Device {

DateTime Now() {
    const DeviceState& state = State();
    const DateTime local = state.clock != nullptr ? state.clock->Now() : state.systemClock.Now();
    if (state.clockOffsetSeconds == 0) return local;
    // Going through seconds carries into the date: 23:59:30 shifted by 60 is 00:00:30 on the next
    // day.
    return DateTime::FromSeconds(local.ToSeconds() + state.clockOffsetSeconds);
}

void SetClock(const Clock* clock) { State().clock = clock; }

void SetClockOffsetSeconds(std::int64_t seconds) { State().clockOffsetSeconds = seconds; }

std::int64_t ClockOffsetSeconds() { return State().clockOffsetSeconds; }

namespace {

std::string& LanguageChoice() {
    static std::string choice;
    return choice;
}

}  // namespace

void SetLanguageChoice(std::string language) { LanguageChoice() = std::move(language); }

std::string SystemLanguage() {
    // The choice is returned as given, without the shortening applied to a locale.
    if (!LanguageChoice().empty()) return LanguageChoice();
    // The POSIX order of precedence; an empty variable counts as unset.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || value[0] == '\0') continue;
        std::string_view locale = value;
        if (locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return "en";
        // The first variable that is set decides, even if unusable: with LC_ALL as "x" the answer
        // is "en" and LANG is not read.
        std::string language = LanguageOf(locale);
        return language.empty() ? "en" : language;
    }
    return "en";
}

const std::string& AppId() {
    static const std::string id = APP_ID;
    return id;
}

const std::string& AppVersion() {
    static const std::string version = APP_VERSION;
    return version;
}

void SetUrlOpener(const UrlOpener* opener) { State().urlOpener = opener; }

bool OpenUrl(std::string_view url) {
    // Checked before the opener is chosen, so an installed one also receives only accepted
    // addresses.
    if (!IsOpenableUrl(url)) {
        Log::Error("Refused to open {:?}: only http and https addresses without spaces or control characters",
                   url);
        return false;
    }
    std::string address(url);
    if (const UrlOpener* opener = State().urlOpener) return opener->Open(address);
    return LaunchXdgOpen(address);
}

}  // namespace Device

}  // namespace engine
