#pragma once
// The race and control notifications that pass between components which never hold references to each
// other. Subscribers register when enabled and remove exactly their own registration when disabled, so a
// scene change leaves no dangling listener. Raising with nobody listening does nothing.

#include "engine/event.h"
#include "engine/static_state.h"
#include "game/vehicle/race_link.h"

namespace game {

class NewControlTrigger;

// The upgrade statistic a rewarded video boosts for one race.
enum class RewardedStat { SPEED = 0, BRAKES = 1, ACCEL = 2 };

class GameEventsManager {
public:
    GameEventsManager() = delete;

    using ControlTriggerDetected = engine::Event<NewControlTrigger&>;
    using RaceSpawnedObjects = engine::Event<>;
    using RaceQtActivateZone = engine::Event<float>;
    using NoParams = engine::Event<>;
    using RaceEnded = engine::Event<int>;
    using RewardedStats = engine::Event<int>;  // carries a RewardedStat as its int

    static inline ControlTriggerDetected OnControlTriggerDetected;
    // Raised twice per race: when the countdown begins and again at "GO!".
    // The cars listen to the car-facing events of the race link; these are those very events.
    static inline RaceSpawnedObjects& OnPlayerCarActive = RaceLink::onPlayerCarActive;
    // Seconds the brake zone stays open.
    static inline RaceQtActivateZone OnBrakeZoneActive;
    static inline NoParams& OnSettingsChanged = RaceLink::onSettingsChanged;
    // The player's stars when a race has been recorded (0 or less: the survey offers its advice).
    static inline RaceEnded OnRaceEnded;
    static inline RewardedStats& OnRewardedStatVideoAd = RaceLink::onRewardedStatVideoAd;

    static void CallControlTriggerDetected(NewControlTrigger& trigger) {
        OnControlTriggerDetected.Raise(trigger);
    }
    static void CallPlayerCarActive() { OnPlayerCarActive.Raise(); }
    static void CallBrakeZoneActive(float seconds) { OnBrakeZoneActive.Raise(seconds); }
    static void CallSettingsChanged() { OnSettingsChanged.Raise(); }
    static void CallRaceEnded(int stars) { OnRaceEnded.Raise(stars); }
    static void CallRewardedStatVideoAd(RewardedStat stat) {
        OnRewardedStatVideoAd.Raise(static_cast<int>(stat));
    }

    // Tests only: the events live for the whole run otherwise.
    static void Reset() {
        OnControlTriggerDetected.Clear();
        OnPlayerCarActive.Clear();
        OnBrakeZoneActive.Clear();
        OnSettingsChanged.Clear();
        OnRaceEnded.Clear();
        OnRewardedStatVideoAd.Clear();
    }
};

inline const engine::StaticState::Registrar gameEventsManagerReset{"GameEventsManager", &GameEventsManager::Reset};

}  // namespace game
