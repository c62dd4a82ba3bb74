#pragma once
// What the car needs to know about the race, without the vehicle code depending on the race code.
//
// The race layer sits above the vehicles, so the few pieces of race state a car reads live here and the
// race code fills them in:
//   - RaceLink::raceStarted: the race controller sets it at "GO!" (and clears it when a race scene is
//     built). While it is false every car is held on its grid spot (ArcadeCar::GetSpeed).
//   - The hub events a car listens to are owned here; the race's event hub raises these very events
//     (GameEventsManager::CallPlayerCarActive -> RaceLink::onPlayerCarActive, and so on), for example by
//     declaring its own as references to them.
//   - PathTargets: the race statistics component of a racer derives from it and keeps `target` (a point
//     a short way ahead on the circuit) and `antTarget` (a point further on) up to date. The car finds it
//     on its own object when enabled.
//   - Respawn hook: the race controller installs it while it lives, so a car's track-limit check can ask
//     for the car to be put back on the circuit.

#include "engine/event.h"
#include "engine/static_state.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class PathTargets {
public:
    virtual ~PathTargets() = default;
    engine::Transform* target = nullptr;
    engine::Transform* antTarget = nullptr;
};

namespace RaceLink {

inline bool raceStarted = false;

// No payload: the race controller's countdown has begun and the player's car is known.
inline engine::Event<> onPlayerCarActive;
// Payload: the upgrade stat a rewarded video boosted (0 SPEED, 1 BRAKES, 2 ACCEL).
inline engine::Event<int> onRewardedStatVideoAd;
// The race was paused.
inline engine::Event<> onPause;
// A driving setting changed; the player's input component re-reads its settings.
inline engine::Event<> onSettingsChanged;
// The player's car has been spawned and its controls set up; the driving settings are read again.
inline engine::Event<> onVehicleSpawned;

// Puts `racer` back on the circuit at `node`, with collisions off for `ignoreCollisionTime` seconds.
// Null while no race controller is there to do it: the request is then dropped.
using RespawnFn = void (*)(engine::SceneObject& racer, engine::Transform& node, float ignoreCollisionTime);
inline RespawnFn respawnRacer = nullptr;

// Back to the start state (tests, and the race scene builder before a new race).
inline void Reset() {
    raceStarted = false;
    onPlayerCarActive.Clear();
    onRewardedStatVideoAd.Clear();
    onPause.Clear();
    onSettingsChanged.Clear();
    onVehicleSpawned.Clear();
    respawnRacer = nullptr;
}

inline const engine::StaticState::Registrar raceLinkReset{"RaceLink", &Reset};

}  // namespace RaceLink
}  // namespace game
