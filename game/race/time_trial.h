#pragma once
// The time trial: the player's car alone on a track against the ghost of its best lap there, in that
// direction and car. Nothing is paid or spent in it. The race rules mark the race as one with `active`;
// the lap component on the player's car announces the splits and the laps, the race screen listens.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/event.h"
#include "engine/static_state.h"

namespace game {

// The player's car has passed a timed gate.
struct TimeTrialSplit {
    std::size_t gate = 0;     // 0 for the first gate of the lap
    float lapSeconds = 0.0f;  // the lap's time at the gate
    bool hasGhost = false;    // a ghost passed this gate too
    float delta = 0.0f;       // seconds behind the ghost there (negative: ahead)
};

// The player's car has completed a lap.
struct TimeTrialLapTime {
    float lapSeconds = 0.0f;
    float bestSeconds = 0.0f;  // the ghost's lap after this one (this lap when it became the ghost)
    bool newGhost = false;     // this lap beat the ghost and replaces it
};

class TimeTrial {
public:
    TimeTrial() = delete;

    // The race being set up or run is a time trial.
    static inline bool active = false;

    // Whether the ghost car is shown (the options' switch, on by default); a ghost is recorded either way.
    // A save like the sound switches.
    static constexpr const char* SHOW_GHOST_KEY = "ghostCar";
    static bool ShowGhost();
    static void SetShowGhost(bool show);

    // The track of a track scene's name, and whether the name is its mirrored variant ("Harbour Mirror").
    static constexpr std::string_view MIRROR_SUFFIX = " Mirror";
    static std::string TrackOfScene(std::string_view scene);
    static bool IsMirrorScene(std::string_view scene);

    // The player's car is on the grid with the ghost it races: its lap time, 0 when there is none yet.
    static inline engine::Event<float> OnGhostReady;
    static inline engine::Event<const TimeTrialSplit&> OnSplit;
    static inline engine::Event<const TimeTrialLapTime&> OnLapTimed;
    static void CallGhostReady(float lapSeconds) { OnGhostReady.Raise(lapSeconds); }
    static void CallSplit(const TimeTrialSplit& split) { OnSplit.Raise(split); }
    static void CallLapTimed(const TimeTrialLapTime& lap) { OnLapTimed.Raise(lap); }

    static void Reset() {
        active = false;
        OnGhostReady.Clear();
        OnSplit.Clear();
        OnLapTimed.Clear();
    }
};

inline const engine::StaticState::Registrar timeTrialReset{"TimeTrial", &TimeTrial::Reset};

}  // namespace game
