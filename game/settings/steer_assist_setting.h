#pragma once
// The driving assist's on/off switch as the player sets it: the save store's "isEnabled" (on when never
// set), read and written at every access, every write announced. The assist on the cars reads the same
// key through the driving settings store, so the two never disagree.

#include "engine/event.h"

namespace game {

class SteerAssistSetting {
public:
    SteerAssistSetting() = delete;

    static constexpr const char* KEY = "isEnabled";

    static inline engine::Event<> OnChangeMode;

    static bool IsEnabled();
    static void SetEnabled(bool on);
    static void NotifyChangeMode() { OnChangeMode.Raise(); }

    // Tests only.
    static void Reset() { OnChangeMode.Clear(); }
};

}  // namespace game
