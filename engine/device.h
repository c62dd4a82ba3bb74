#pragma once
// Device services behind small interfaces, so tests can fake them.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Local wall-clock date and time, to the second.
struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    // Seconds since 1970-01-01 00:00:00 of this local time read as if it were UTC (monotonic across a day).
    std::int64_t ToSeconds() const;
    static DateTime FromSeconds(std::int64_t seconds);
    // "yyyy-MM-dd HH:mm:ss"
    std::string ToString() const;
    static bool Parse(std::string_view text, DateTime& out);
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime Now() const = 0;
};

// Hands a checked http(s) address to the desktop; tests install a fake to see what would be opened.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool Open(const std::string& url) const = 0;
};

namespace Device {
inline constexpr const char* APP_ID = "com.arcaderacer.game";
inline constexpr const char* APP_VERSION = "1.0.0";

DateTime Now();
// Replaces the clock (tests); nullptr restores the system's local clock. The clock must outlive its use.
void SetClock(const Clock* clock);
// Shifts whatever clock is in use by `seconds` (0 turns the shift off): how tests and scripted runs
// let wall-clock waits pass without waiting for them. Not for the game itself.
void SetClockOffsetSeconds(std::int64_t seconds);
std::int64_t ClockOffsetSeconds();
// Two-letter language from LC_ALL / LC_MESSAGES / LANG ("es_ES.UTF-8" -> "es"), "en" when unset, "C" or
// "POSIX" (three-letter codes such as "ast" are kept as they are).
// The language the player asked for on the command line wins over the locale; empty gives it back.
std::string SystemLanguage();
void SetLanguageChoice(std::string language);
const std::string& AppId();
const std::string& AppVersion();
// Opens an http(s) address with xdg-open, started without a shell and never waited for; anything else
// (other schemes, spaces, control characters) is refused, logged and answers false.
bool OpenUrl(std::string_view url);
// Replaces the launcher (tests); nullptr restores xdg-open. The opener must outlive its use.
void SetUrlOpener(const UrlOpener* opener);
}  // namespace Device

// A clock that tests set by hand.
class FakeClock : public Clock {
public:
    explicit FakeClock(DateTime now = {2026, 1, 1, 12, 0, 0}) : now_(now) {}
    DateTime Now() const override { return now_; }
    void Set(DateTime now) { now_ = now; }
    void AdvanceSeconds(std::int64_t seconds) { now_ = DateTime::FromSeconds(now_.ToSeconds() + seconds); }

private:
    DateTime now_;
};

}  // namespace engine
