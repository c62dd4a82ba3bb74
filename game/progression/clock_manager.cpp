/*
 * Measures a wait from a start time held in the preference store. Each frame Tick subtracts that
 * start from the device's time, refreshes timeLeft and raises OnFinishWait or OnRestart, with the
 * stored notified flag keeping either from repeating every frame. RestartTime writes a new start
 * and clears the flag.
 */
#include "game/progression/clock_manager.h"

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/prefs.h"

namespace game {
namespace {

constexpr std::int64_t SECONDS_PER_MINUTE = 60;
constexpr std::int64_t SECONDS_PER_HOUR = 3600;
constexpr std::int64_t SECONDS_PER_DAY = 86400;
// What a read of an absent start returns.
constexpr const char* NO_DATE = "nodate";

std::int64_t NowSeconds() { return engine::Device::Now().ToSeconds(); }

}  // namespace

const std::string& ClockManager::NotifiedKey() const {
    // The empty test covers the first call for a clock without a name, where both names already
    // match.
    if (notifiedKey_.empty() || notifiedKeyName_ != clockName) {
        notifiedKeyName_ = clockName;
        notifiedKey_ = "notified" + clockName;
    }
    return notifiedKey_;
}

engine::DateTime ClockManager::GetStartedTime() const {
    if (!engine::Prefs::ReadString(clockName, startText_)) startText_.assign(NO_DATE);
    engine::DateTime start;
    if (engine::DateTime::Parse(startText_, start)) return start;
    // The placeholder also fails to parse, so an absent start takes the same path as a damaged
    // one, only without the warning.
    if (startText_ != NO_DATE)
        engine::Log::Warning("Clock '{}': stored start '{}' is not a date and time; the wait starts now",
                             clockName, startText_);
    start = engine::Device::Now();
    SetStartedTime(start);
    return start;
}

void ClockManager::SetStartedTime(const engine::DateTime& time) const {
    engine::Prefs::SetString(clockName, time.ToString());
}

bool ClockManager::GetNotified() const { return engine::Prefs::GetInt(NotifiedKey(), 0) == 1; }

void ClockManager::SetNotified(bool notified) const {
    engine::Prefs::SetInt(NotifiedKey(), notified ? 1 : 0);
}

std::int64_t ClockManager::DurationFields() const {
    return hours * SECONDS_PER_HOUR + mins * SECONDS_PER_MINUTE + secs;
}

void ClockManager::RestartTime() {
    // Recomputed from the fields, so a totalTime assigned directly is lost here. The start and the
    // flag are stored before OnRestart, but timeLeft keeps its old value until the next Tick.
    totalTime = DurationFields();
    SetStartedTime(engine::Device::Now());
    SetNotified(false);
    OnRestart.Raise();
}

// Changes only the length: the stored start stays, so a running wait is measured against the new
// total.
void ClockManager::SetTotalTime(int _hours, int _mins, int _secs) {
    hours = _hours;
    mins = _mins;
    secs = _secs;
    totalTime = DurationFields();
}

void ClockManager::OnStart() {
    // A total set before the start is kept.
    if (totalTime <= 0) totalTime = DurationFields();
}

void ClockManager::OnFrame() {
    RunDeveloperSwitches();
    Tick();
}

void ClockManager::Tick() {
    const std::int64_t elapsed = NowSeconds() - GetStartedTime().ToSeconds();
    // Strictly greater: with a total of 60, timeLeft reaches 0 at 60 seconds and the end is
    // announced at 61.
    if (elapsed > totalTime) {
        timeLeft = 0;
        if (GetNotified()) return;
        OnFinishWait.Raise();
        SetNotified(true);
        return;
    }
    timeLeft = totalTime - elapsed;
    // Time left with the flag still set means the start, the total or the device's clock changed
    // after the end was announced. Clearing the flag lets the next end be announced.
    if (!GetNotified()) return;
    OnRestart.Raise();
    SetNotified(false);
}

void ClockManager::RunDeveloperSwitches() {
    // Switches run before Tick, so this prints the time left worked out on the previous frame.
    if (getCurrentTime) {
        getCurrentTime = false;
        engine::Log::Debug("{}", GetCurrentTime(true));
    }
    if (getStartedTime) {
        getStartedTime = false;
        engine::Log::Debug("{}", GetStartedTime().ToString());
    }
    if (getNotifiedState) {
        getNotifiedState = false;
        engine::Log::Debug("{}", GetNotified() ? "True" : "False");
    }
    if (restartTime) {
        restartTime = false;
        RestartTime();
    }
}

std::string ClockManager::GetCurrentTime(bool textResult) const {
    return textResult ? ReadableForm(timeLeft) : DisplayForm(timeLeft);
}

std::string ClockManager::DisplayForm(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    // 12005 seconds give 3 hours, 1205 / 60 = 20 minutes and 5 seconds, "03:20:05"; 90000 give
    // "25:00:00".
    return fmt::format("{:02}:{:02}:{:02}", seconds / SECONDS_PER_HOUR,
                       seconds % SECONDS_PER_HOUR / SECONDS_PER_MINUTE, seconds % SECONDS_PER_MINUTE);
}

std::string ClockManager::ReadableForm(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    const std::int64_t h = seconds % SECONDS_PER_DAY / SECONDS_PER_HOUR;  // days are not shown
    const std::int64_t m = seconds % SECONDS_PER_HOUR / SECONDS_PER_MINUTE;
    const std::int64_t s = seconds % SECONDS_PER_MINUTE;
    std::string text;
    if (h > 0) text += fmt::format("{}h ", h);
    if (m > 0) text += fmt::format("{}mins ", m);
    text += s > 0 ? fmt::format("{}secs ", s) : std::string("0 secs");
    return text;
}

}  // namespace game
