#include "game/race/statistics.h"

#include <cmath>

#include "engine/log.h"
#include "engine/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "game/localisation/sentence_id.h"
#include "game/race/progress_tracker.h"
#include "game/race/race_events.h"
#include "game/race/race_manager.h"
#include "game/race/race_texts.h"
#include "game/race/racer_car.h"
#include "game/race/rank_manager.h"

namespace game {

namespace {

constexpr float NODE_MESSAGE_SECONDS = 2.0f;
constexpr float WRONG_WAY_SECONDS = 1.0f;    // against the route this long counts as going the wrong way
constexpr float WRONG_WAY_MIN_SPEED = 5.0f;  // m/s; slower turning about is not wrong-way driving
constexpr float REVIVE_SECONDS = 2.0f;       // overturned or wrong-way this long: back on the track
constexpr float RESPAWN_BLINK_SECONDS = 3.0f;
// A car this far below its last path node has left the world (thrown over a wall, through the ground):
// it comes back at once rather than falling for the rest of the race.
constexpr float FALLEN_BELOW_NODE = 5.0f;  // metres
// A racer that has passed no path node for this long is lost (off the circuit, behind a wall, wedged):
// it is put back at its last node. A lap never takes this long between two nodes on our tracks.
constexpr float LOST_RESPAWN_SECONDS = 15.0f;
// Outside the circuit's walls this long (thrown over one, or through): back at the last node.
constexpr float OFF_CIRCUIT_SECONDS = 3.0f;

// The bounds suit angles from 0 to 360: 90 is on its side and 180 on its roof, while 350 is a lean
// of just 10 degrees the other way.
bool IsOverturned(const engine::Transform& transform) {
    const float roll = transform.LocalEulerAngles().z;
    return roll > 80.0f && roll < 280.0f;
}

}  // namespace

bool Statistics::IsPlayer() const { return Object().CompareTag("Player"); }

void Statistics::ShowInfo(std::string_view text, float seconds) const {
    const RaceManager* race = RaceManager::instance;
    if (race == nullptr || !race->showRaceInfoMessages) return;
    RaceEvents::CallRaceInfo(text, seconds, engine::Color::White());
}

// A null marker clears the pointer; UpdateNodes and UpdateWrongWay then return without tracking
// anything.
void Statistics::SetTargets(engine::SceneObject* targetMarker, engine::SceneObject* anticipatedMarker) {
    target = targetMarker != nullptr ? &targetMarker->GetTransform() : nullptr;
    antTarget = anticipatedMarker != nullptr ? &anticipatedMarker->GetTransform() : nullptr;
}

engine::SceneObject* Statistics::TargetObject() const {
    return target != nullptr ? &target->Object() : nullptr;
}

void Statistics::OnStart() {
    RaceManager* race = RaceManager::instance;
    if (race == nullptr) {
        SetEnabled(false);
        return;
    }
    tracker_ = GetComponent<ProgressTracker>();
    body_ = GetComponent<engine::RigidBody>();
    path.clear();
    if (race->pathContainer != nullptr) race->pathContainer->CollectDescendants(path);
    passednodes.assign(path.size(), false);
    lastPassedNode = path.empty() ? nullptr : path.front();

    checkpoints.clear();
    if (race->checkpointContainer != nullptr &&
        (race->_raceType == RaceType::SpeedTrap || race->_raceType == RaceType::Checkpoints)) {
        const auto wanted = race->_raceType == RaceType::SpeedTrap
                                ? Checkpoint::CheckpointType::Speedtrap
                                : Checkpoint::CheckpointType::TimeCheckpoint;
        std::vector<engine::SceneObject*> all;
        race->checkpointContainer->CollectDescendants(all);
        for (engine::SceneObject* object : all)
            if (const Checkpoint* c = object->GetComponent<Checkpoint>();
                c != nullptr && c->checkpointType == wanted)
                checkpoints.push_back(object);
    }
    passedcheckpoints.assign(checkpoints.size(), false);

    lap = 1;
    if (race->_raceType == RaceType::Checkpoints) {
        lapTimeCounter = race->initialCheckpointTime;
    } else if (race->_raceType == RaceType::Elimination) {
        lapTimeCounter = race->eliminationTime;
    } else {
        lapTimeCounter = 0.0f;
    }
    infiniteLaps = race->_raceType == RaceType::TimeTrial;
    ReadStoredBestLap();
}

void Statistics::OnFrame() {
    const float dt = engine::Time::DeltaTime();
    // A new best lap is kept the frame after its lap, so a race left early keeps it too.
    SaveBestLap();
    UpdateNodes();
    UpdateTimers(dt);
    UpdateWrongWay(dt);
    UpdateRespawn(dt);
}

void Statistics::UpdateNodes() {
    if (path.empty() || target == nullptr) return;
    const std::size_t count = path.size();
    const auto c = static_cast<std::size_t>(currentNodeNumber) % count;
    // The modulo wraps round the lap: with 10 nodes and c at 9, the anticipated node is node 0.
    anticipatedTarget = path[(c + 1) % count];
    // Distance is measured from the target marker, not from the car itself.
    if (engine::Vector3::Distance(target->Position(), path[c]->GetTransform().Position()) <=
        registerDistance) {
        passednodes[c] = true;
        nodeTimer_ = 0.0f;
        currentNodeNumber = static_cast<int>(c) + 1;
        // The node kept for respawning is the one before the node just registered: registering
        // node 5 keeps node 4, and registering node 0 keeps the last node of the path.
        lastPassedNode = path[c == 0 ? count - 1 : c - 1];
    }
    // Nodes are registered one after another, so the last one's mark is enough to stand for the
    // whole lap.
    passedAllNodes = passednodes.back();
    if (currentNodeNumber >= static_cast<int>(count)) currentNodeNumber = 0;
}

void Statistics::UpdateTimers(float dt) {
    RaceManager* race = RaceManager::instance;
    if (race != nullptr && race->raceStarted && !finishedRace && !knockedOut) {
        if (race->timerType == TimerType::CountUp) {
            lapTimeCounter += dt;
        } else {
            lapTimeCounter -= dt;
            if (lapTimeCounter <= 0.0f && race->_raceType == RaceType::Checkpoints) {
                lapTimeCounter = 0.0f;
                knockedOut = true;
                race->KnockoutRacer(*this);
            }
        }
        totalTimeCounter += dt;
        lapClock_ += dt;
    }
}

std::string Statistics::CurrentLapTime() const { return RaceManager::FormatTime(lapTimeCounter); }

std::string Statistics::TotalRaceTime() const { return RaceManager::FormatTime(totalTimeCounter); }

void Statistics::UpdateWrongWay(float dt) {
    // Uses the timer as the previous frame left it, so the flag follows the timer one frame late.
    goingWrongway = wrongwayTimer >= WRONG_WAY_SECONDS;
    if (target == nullptr) return;
    const float heading = target->EulerAngles().y;
    const float own = GetTransform().EulerAngles().y;
    // No wrapping is done: headings of 10 and 350 give 340, which falls outside the band below as
    // it should, since they are only 20 degrees apart.
    const float a = std::fabs(heading - own);
    const float speed = body_ != nullptr ? body_->Velocity().Magnitude() : 0.0f;
    if (a >= 120.0f && a <= 230.0f && speed >= WRONG_WAY_MIN_SPEED) {
        wrongwayTimer += dt;
    } else {
        wrongwayTimer = 0.0f;
    }
}

// The checks go from most to least urgent: fallen, outside the circuit, lost, then overturned or
// wrong way. Each of the first three returns after its respawn, so a racer is put back at most
// once a frame.
void Statistics::UpdateRespawn(float dt) {
    if (finishedRace && knockedOut) return;
    RaceManager* race = RaceManager::instance;
    if (race != nullptr && race->raceStarted && lastPassedNode != nullptr && !respawning_ &&
        GetTransform().Position().y < lastPassedNode->GetTransform().Position().y - FALLEN_BELOW_NODE) {
        // Holds for one frame: the next pass skips the fall check and clears the flag, so a car
        // that is still too low is put back again two frames later at the earliest.
        respawning_ = true;
        reviveTimer = 0.0f;
        race->RespawnRacer(Object(), *lastPassedNode, RESPAWN_BLINK_SECONDS);
        return;
    }
    respawning_ = false;
    if (race != nullptr && race->raceStarted && !finishedRace && !knockedOut && lastPassedNode != nullptr) {
        if (OutsideCircuit(*race)) {
            offCircuitTimer_ += dt;
        } else {
            offCircuitTimer_ = 0.0f;
        }
        if (offCircuitTimer_ >= OFF_CIRCUIT_SECONDS) {
            offCircuitTimer_ = 0.0f;
            // The lost-racer timer restarts as well; otherwise a car at 14 seconds would be put
            // back again a second later.
            nodeTimer_ = 0.0f;
            race->RespawnRacer(Object(), *lastPassedNode, RESPAWN_BLINK_SECONDS);
            return;
        }
        nodeTimer_ += dt;
        if (nodeTimer_ >= LOST_RESPAWN_SECONDS) {
            nodeTimer_ = 0.0f;
            race->RespawnRacer(Object(), *lastPassedNode, RESPAWN_BLINK_SECONDS);
            return;
        }
    }
    const bool wrongWayRespawn = race != nullptr && race->forceWrongwayRespawn && goingWrongway;
    // Both causes share one timer, which runs on if one gives way to the other. A wrong-way driver
    // is put back after about 3 seconds: 1 to raise the flag and 2 here.
    if (IsOverturned(GetTransform()) || wrongWayRespawn) {
        reviveTimer += dt;
        if (reviveTimer >= REVIVE_SECONDS) {
            reviveTimer = 0.0f;
            if (race != nullptr && lastPassedNode != nullptr)
                race->RespawnRacer(Object(), *lastPassedNode, RESPAWN_BLINK_SECONDS);
        }
    } else {
        reviveTimer = 0.0f;
    }
}

// A distance of zero or less switches the check off. Height is dropped from the offset to the
// tracker's route point, so a high jump above the road does not count as leaving the circuit.
bool Statistics::OutsideCircuit(const RaceManager& race) const {
    if (race.offCircuitDistance <= 0.0f) return false;
    if (tracker_ == nullptr) return false;
    engine::Vector3 away = GetTransform().Position() - tracker_->progressPoint.position;
    away.y = 0.0f;
    return away.Magnitude() > race.offCircuitDistance;
}

void Statistics::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& object = other.Object();
    if (object.CompareTag("FinishLine") || object.CompareTag("Finish")) {
        // Crossing the line before the last node is passed, as when leaving the grid, counts no
        // lap.
        if (passedAllNodes) NewLap();
        return;
    }
    const Checkpoint* checkpointHit = object.GetComponent<Checkpoint>();
    if (checkpointHit == nullptr) return;
    for (std::size_t i = 0; i < checkpoints.size(); ++i) {
        // A checkpoint already passed is skipped, so it counts once a lap; NewLap clears the
        // marks.
        if (checkpoints[i] != &object || passedcheckpoints[i]) continue;
        passedcheckpoints[i] = true;
        RegisterCheckpoint(checkpointHit->checkpointType, checkpointHit->timeToAdd);
    }
}

void Statistics::NewLap() {
    if (finishedRace || knockedOut) return;
    RaceManager* race = RaceManager::instance;
    prevLapTime = CurrentLapTime();
    prevLapCounter = lapTimeCounter;
    CheckBestLap();
    lapClock_ = 0.0f;
    passednodes.assign(passednodes.size(), false);
    passedcheckpoints.assign(passedcheckpoints.size(), false);
    passedAllNodes = false;

    ++lap;
    const int laps = race != nullptr ? race->totalLaps : 1;
    if (!infiniteLaps) {
        if (lap == laps && IsPlayer())
            ShowInfo(RaceTexts::Sentence(SentenceId::RACE_FINAL_LAP, "Final Lap!"), NODE_MESSAGE_SECONDS);
        if (lap > laps) FinishRace();
    }
    if (race != nullptr && race->timerType != TimerType::CountDown) lapTimeCounter = 0.0f;

    // One racer drops out per lap: the second-to-last completing lap k knocks out the last unless lap k
    // already cost someone their place (two cars crossing the line side by side would otherwise both
    // count as second-to-last, one frame apart).
    if (race != nullptr && race->_raceType == RaceType::LapKnockout && RankManager::instance != nullptr) {
        // Positions as they are now: the half-second count may be behind an overtake near the line.
        RankManager::instance->SetCarRank();
    }
    if (race != nullptr && race->_raceType == RaceType::LapKnockout && RankManager::instance != nullptr &&
        rank == RankManager::instance->currentRacers - 1 && lap - 1 > race->lapKnockouts) {
        if (Statistics* last = race->GetLastPlace(); last != nullptr && !last->knockedOut) {
            ++race->lapKnockouts;
            race->KnockoutRacer(*last);
        }
    }
}

namespace {
// A lap takes time: zero, negative or not a number is no lap time.
bool IsLapTime(float seconds) { return std::isfinite(seconds) && seconds > 0.0f; }
}  // namespace

// Timed by the lap's own clock: in a count-down race the lap timer shows the time left, not the lap.
void Statistics::CheckBestLap() {
    const float lapTime = lapClock_;
    if (!IsLapTime(lapTime)) return;
    if (bestLapCounter <= 0.0f || lapTime < bestLapCounter) {
        bestLapCounter = lapTime;
        bestLapTime = RaceManager::FormatTime(lapTime);
    }
    if (!IsPlayer()) return;
    if (!hasStoredBestLap_ || lapTime < storedBestLap_) {
        storedBestLap_ = lapTime;
        hasStoredBestLap_ = true;
        bestLapToSave_ = true;
        ShowInfo(RaceTexts::Sentence(SentenceId::RACE_NEW_BEST, "New best time!"), NODE_MESSAGE_SECONDS);
    }
}

void Statistics::ReadStoredBestLap() {
    const std::string& scene =
        engine::SceneManager::HasActive() ? engine::SceneManager::ActiveSceneName() : GetScene().Name();
    bestTimeKey_ = "BestTime" + scene;
    bestTimeFloatKey_ = "BestTimeFloat" + scene;
    hasStoredBestLap_ = engine::Prefs::HasKey(bestTimeFloatKey_);
    storedBestLap_ = hasStoredBestLap_ ? engine::Prefs::GetFloat(bestTimeFloatKey_) : 0.0f;
    if (hasStoredBestLap_ && !IsLapTime(storedBestLap_)) {
        engine::Log::Warning("Best lap {} = {} s is not a lap time; the next lap replaces it",
                             bestTimeFloatKey_, storedBestLap_);
        hasStoredBestLap_ = false;
    }
    // A best lap is written when its lap ends: its entries are made now.
    engine::Prefs::Prepare(bestTimeKey_);
    engine::Prefs::Prepare(bestTimeFloatKey_);
}

void Statistics::SaveBestLap() {
    if (!bestLapToSave_) return;
    bestLapToSave_ = false;
    engine::Prefs::SetString(bestTimeKey_, RaceManager::FormatTime(storedBestLap_));
    engine::Prefs::SetFloat(bestTimeFloatKey_, storedBestLap_);
    RaceEvents::CallTrackBestSaved(storedBestLap_);
}

// Keeps a new best lap when the racer is disabled before finishing.
void Statistics::OnDisable() { SaveBestLap(); }

void Statistics::FinishRace() {
    if (finishedRace) return;
    finishedRace = true;
    // Saved before EndRace, so anything that reads the stored best from there on finds the new
    // one.
    SaveBestLap();
    RaceManager* race = RaceManager::instance;
    if (race == nullptr) return;
    if (IsPlayer()) race->EndRace(rank);
    if (race->continueAfterFinish) {
        AIMode();
    } else {
        race->DisableRacerInput(Object());
    }
}

// Only announces the new driver; no setting of the car is changed here.
void Statistics::AIMode() { RaceEvents::CallDriverChanged(Object(), Driver::Computer); }

void Statistics::RegisterCheckpoint(Checkpoint::CheckpointType type, float timeToAdd) {
    if (finishedRace || knockedOut) return;
    RaceManager* race = RaceManager::instance;
    if (type == Checkpoint::CheckpointType::TimeCheckpoint) {
        ++checkpoint;
        lapTimeCounter += timeToAdd;
        lastTimeAdded = timeToAdd;
        // The race screen shows what the gate gave (lastTimeAdded) as its own read-out.
        if (IsPlayer()) RaceEvents::CallPlayerCheckpoint(type);
        return;
    }
    if (race == nullptr || race->_raceType != RaceType::SpeedTrap) return;
    const float speedKmh = RacerCar::SpeedKmh(Object());
    speedRecord += speedKmh;
    lastTrapSpeed = speedKmh;
    if (IsPlayer()) RaceEvents::CallPlayerCheckpoint(type);
}

}  // namespace game
