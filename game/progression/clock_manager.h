#pragma once
// A wait on the device's wall clock that goes on while the game is closed (the free-coins gift, the
// timed upgrades). Only the start of the wait is kept, in the preference store under `clockName`, with
// "notified" + `clockName` remembering that its end has been announced; every frame the clock compares
// the start with the local time and raises OnFinishWait once when the wait is over.

#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/device.h"
#include "engine/event.h"

namespace game {

class ClockManager : public engine::Component {
public:
    std::string clockName;
    int hours = 0, mins = 0, secs = 0;
    // Developer switches, each acted on at the next frame and cleared.
    bool getCurrentTime = false, getStartedTime = false, getNotifiedState = false, restartTime = false;

    // Seconds.
    std::int64_t totalTime = 0;
    std::int64_t timeLeft = 0;

    engine::Event<> OnFinishWait;
    engine::Event<> OnRestart;

    // The start of the current wait, read from the preference store at every access (deleting the
    // preferences restarts a running wait); stores the current local time first when none is stored
    // (or the stored text cannot be read).
    engine::DateTime GetStartedTime() const;
    void SetStartedTime(const engine::DateTime& time) const;
    bool GetNotified() const;
    void SetNotified(bool notified) const;

    void RestartTime();
    void SetTotalTime(int _hours, int _mins, int _secs);
    // "03:20:05" (hours run past 24), or with `textResult` "1h 5mins 0 secs".
    std::string GetCurrentTime(bool textResult) const;
    bool IsWorking() const { return timeLeft > 0; }

    // The two forms of a time left, in seconds.
    static std::string DisplayForm(std::int64_t seconds);
    static std::string ReadableForm(std::int64_t seconds);

    void OnStart() override;
    void OnFrame() override;

private:
    const std::string& NotifiedKey() const;
    std::int64_t DurationFields() const;
    void RunDeveloperSwitches();
    void Tick();

    // Buffers the frame's reads reuse, so the check every frame builds no string: the stored start's
    // text, and the flag's key with the name it was made for.
    mutable std::string startText_;
    mutable std::string notifiedKey_, notifiedKeyName_;
};

}  // namespace game
