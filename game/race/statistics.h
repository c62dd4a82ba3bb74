#pragma once
// One racer's progress: path nodes passed this lap, laps, timed checkpoints and speed traps, lap and
// race timers, wrong-way and overturn watch, and the decision that the racer has finished.

#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"

namespace engine {
class RigidBody;
}
#include "game/race/checkpoint.h"
#include "game/vehicle/race_link.h"

namespace game {

class ProgressTracker;
class RaceManager;

struct RacerDetails {
    std::string racerName;
    std::string vehicleName;
};

// The car finds this on its own object and steers towards `target` and `antTarget` (from PathTargets).
class Statistics : public engine::Component, public PathTargets {
public:
    RacerDetails racerDetails;
    int rank = 0;
    int lap = 0;
    int checkpoint = 0;
    std::string prevLapTime, bestLapTime;
    float lapTimeCounter = 0.0f;
    float totalTimeCounter = 0.0f;
    float prevLapCounter = 0.0f, bestLapCounter = 0.0f;
    float dotProduct = 0.0f;         // kept for the scene data, not read
    float registerDistance = 20.0f;  // metres from the look-ahead marker at which a node counts as passed
    float reviveTimer = 0.0f;
    float wrongwayTimer = 0.0f;
    engine::SceneObject* lastPassedNode = nullptr;
    engine::SceneObject* anticipatedTarget = nullptr;
    int currentNodeNumber = 0;
    std::vector<engine::SceneObject*> path;
    std::vector<bool> passednodes;
    std::vector<engine::SceneObject*> checkpoints;
    std::vector<bool> passedcheckpoints;
    bool finishedRace = false;
    bool knockedOut = false;
    bool goingWrongway = false;
    bool passedAllNodes = false;
    bool infiniteLaps = false;
    float speedRecord = 0.0f;  // sum of the km/h read at the speed traps
    // What the latest gate gave: seconds added to the clock, or the km/h read at a speed trap.
    float lastTimeAdded = 0.0f;
    float lastTrapSpeed = 0.0f;

    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void NewLap();
    void FinishRace();
    // Hands the car to the computer driver; the component that seats the drivers makes the swap.
    void AIMode();
    void RegisterCheckpoint(Checkpoint::CheckpointType type, float timeToAdd);
    // The markers a car steers towards; given by the racer's ProgressTracker.
    void SetTargets(engine::SceneObject* targetMarker, engine::SceneObject* anticipatedMarker);
    engine::SceneObject* TargetObject() const;
    // The lap timer and the time since the start as the race shows them; formatted when asked, as
    // nothing reads them every frame.
    std::string CurrentLapTime() const;
    std::string TotalRaceTime() const;

private:
    void UpdateNodes();
    void UpdateTimers(float dt);
    void UpdateWrongWay(float dt);
    void UpdateRespawn(float dt);
    void CheckBestLap();
    void ReadStoredBestLap();
    void SaveBestLap();
    bool IsPlayer() const;
    bool OutsideCircuit(const RaceManager& race) const;
    void ShowInfo(std::string_view text, float seconds) const;

    // The racer's own parts, found once: every frame reads them.
    const ProgressTracker* tracker_ = nullptr;
    const engine::RigidBody* body_ = nullptr;
    bool respawning_ = false;
    float nodeTimer_ = 0.0f;        // seconds since the last path node was passed
    float offCircuitTimer_ = 0.0f;  // a fall respawn was asked for and the car has not come back up yet

    // Seconds since this lap began, whatever way the race's lap timer counts.
    float lapClock_ = 0.0f;

    // The player's best lap on this track, kept in the preferences ("BestTime<scene>" as text,
    // "BestTimeFloat<scene>" in seconds). It is read on the grid (a stored value that is no lap time is
    // logged and ignored); a better lap is written in the frame after its lap ends, not in the physics
    // step that ends it (a preferences write formats and saves the whole store).
    std::string bestTimeKey_, bestTimeFloatKey_;
    bool hasStoredBestLap_ = false, bestLapToSave_ = false;
    float storedBestLap_ = 0.0f;  // seconds, the value compared with each new lap
};

}  // namespace game
