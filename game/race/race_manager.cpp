/*
 * Carries a race from scene load to result, holding the state in public fields while the helper
 * namespaces do most of the work on them. OnCreate sets up the shared hooks and reads the
 * preferences, then OnStart seeds the random draws, applies the race type, links the nodes and
 * fills the grid, in that order. The countdown ends in StartRace, which opens the way for
 * eliminations and respawns. EndRace announces the result at once and lets the Complete state
 * follow later. State changes made here pass through SwitchRaceState, so listeners hear of each
 * one.
 */
#include "game/race/race_manager.h"

#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "game/progression/gui_manager.h"
#include "game/progression/stage_manager.h"
#include "game/race/ai_pace.h"
#include "game/race/data_loader.h"
#include "game/race/game_events_manager.h"
#include "game/race/mirror_setter.h"
#include "game/race/race_countdown.h"
#include "game/race/race_events.h"
#include "game/race/race_knockouts.h"
#include "game/race/race_purse.h"
#include "game/race/race_seed.h"
#include "game/race/race_setup.h"
#include "game/race/race_time_text.h"
#include "game/race/racer_car.h"
#include "game/race/racer_naming.h"
#include "game/race/racer_spawner.h"
#include "game/race/rank_manager.h"
#include "game/race/statistics.h"
#include "game/race/time_trial.h"
#include "game/services/races_finished.h"

namespace game {

using engine::SceneObject;

namespace {

constexpr float END_RACE_DELAY = 3.0f;        // seconds from the finish to the Complete state
constexpr std::size_t OUT_MESSAGE_ROOM = 96;  // bytes of "<name> eliminated." in any language

}  // namespace

RaceManager::RaceManager() = default;
RaceManager::~RaceManager() {
    // Only the controller still registered clears the pointer; one that a newer controller has
    // replaced must leave the newer one's registration alone.
    if (instance == this) instance = nullptr;
}

void RaceManager::OnCreate() {
    GuiManager::isFinished = false;
    instance = this;
    // A car's track-limit check asks the race controller of the moment to put it back on the circuit.
    RaceLink::respawnRacer = [](SceneObject& racer, engine::Transform& node, float ignoreCollisionTime) {
        if (instance != nullptr) instance->RespawnRacer(racer, node.Object(), ignoreCollisionTime);
    };
    // The flag is shared by the cars rather than held by this controller, so a value left by an
    // earlier race is cleared before any car is spawned. StartRace sets it again.
    RacerCar::SetRaceStarted(false);
    aiCars.reserve(16);
    eliminationList.reserve(16);
    outMessage_.reserve(OUT_MESSAGE_ROOM);
    // Read here, before OnStart, so the race type and the grid are built from the loaded values.
    // Without a loader the race goes on with the fields as they are.
    if (loadRacePreferences) {
        if (auto* loader = GetScene().FindComponent<DataLoader>(true)) {
            loader->LoadRacePreferences();
        } else {
            engine::Log::Warning("Add a DataLoader component to your scene to load race preferences!");
        }
    }
    // The rewards and the count of finished races are written to the preferences at the finish: their
    // entries are made now.
    RacePurse::PrepareKeys(raceRewards);
    engine::Prefs::Prepare(RacesFinished::KEY);
    engine::Prefs::Prepare(RacesFinished::FIRST_PLACE_KEY);
    ms = GetComponent<MirrorSetter>();
    // The results screen's stars reach the survey through the race-ended event.
    GuiManager::OnEndGame.Add(this, [](int, int stars) { GameEventsManager::CallRaceEnded(stars); });
}

void RaceManager::OnDestroy() {
    GuiManager::OnEndGame.Remove(this);
    // The respawn hook is shared too, so it is dropped only together with the registration; after
    // a newer controller has taken over, both belong to that one.
    if (instance == this) {
        instance = nullptr;
        RaceLink::respawnRacer = nullptr;
    }
}

void RaceManager::OnStart() {
    // Must come before the grid is filled: the same seed repeats the same draws only if nothing
    // has drawn from the generator in between.
    engine::Random::Seed(RaceSeed());
    RaceSetup::ApplyRaceType(*this);
    ConfigureNodes();
    SpawnRacers();
}

void RaceManager::ConfigureNodes() {
    if (ms != nullptr) ms->Init();
    RaceSetup::LinkPathNodes(*this);
}

void RaceManager::SpawnRacers() {
    if (!playerCar) {
        engine::Log::Error("Please add a player vehicle!");
        return;
    }
    // A grid that cannot be prepared ends the start here, as a missing player template does above:
    // no cars, no names and no countdown.
    if (!RacerSpawner::PrepareGrid(*this)) return;
    RacerSpawner::FillGrid(*this);

    // The start signal lists every racer of an elimination race: room for the whole field now.
    eliminationList.reserve(aiCars.size() + 1);
    // Counted before the announcement, so a listener that asks the rank keeper finds the new
    // field.
    if (RankManager::instance != nullptr) RankManager::instance->RefreshRacerCount();
    RaceEvents::CallStandingsChanged();
    SetRacerPreferences();

    // With the starting grid shown, the race stays in StartingGrid and this method starts no
    // countdown; Countdown has to be started by a separate call.
    if (!showStartingGrid) {
        StartRoutine(Countdown(countdownDelay));
    } else {
        SwitchRaceState(RaceState::StartingGrid);
        RaceEvents::CallCameraCue(CameraCue::StartingGrid);
    }
}

void RaceManager::SetRacerPreferences() { RacerNaming::NameRacers(*this); }

void RaceManager::LoadRacerNames() { RacerNaming::LoadNames(opponentNamesList, opponentNames); }

engine::Routine RaceManager::Countdown(float delay) { return RaceCountdown::Run(*this, delay); }

void RaceManager::StartRace() {
    // Filled only now, when the whole field stands on the grid. The list holds plain pointers to
    // the racers' statistics and does not own them.
    if (_raceType == RaceType::Elimination) GetScene().FindComponents<Statistics>(eliminationList, true);
    RaceEvents::CallMusicCue(MusicCue::RaceStarts);
    // From here on the elimination timer runs and RespawnRacer answers; before it both return at
    // once.
    raceStarted = true;
    RacerCar::SetRaceStarted(true);
    GameEventsManager::CallPlayerCarActive();
}

void RaceManager::SwitchRaceState(RaceState state) {
    // Stored before the event, so a listener that reads the field sees the new state. Setting the
    // same state again raises the event again.
    _raceState = state;
    RaceEvents::CallRaceStateChanged(state);
}

void RaceManager::OnFrame() { RaceKnockouts::TickEliminationTimer(*this); }

Statistics* RaceManager::GetLastPlace() const { return RaceKnockouts::LastPlace(); }

Statistics* RaceManager::PlayerStatistics() {
    return instance != nullptr && instance->playerClone != nullptr
               ? instance->playerClone->GetComponent<Statistics>()
               : nullptr;
}

void RaceManager::KnockoutRacer(Statistics& racer) { RaceKnockouts::KnockOut(*this, racer, outMessage_); }

// With four racers listed and three knocked out, one entry is left: the player finishes the race,
// while a lone computer car triggers nothing.
void RaceManager::AllOpponentsEliminated() { RaceKnockouts::FinishLastOneStanding(eliminationList); }

// Each call pays out and announces a result, so it belongs once at the end of a race. The player
// loses control of the car first, and raceCompleted then blocks pausing.
void RaceManager::EndRace(int rank) {
    if (playerClone != nullptr) RacerCar::SetControllable(*playerClone, false);
    StartRoutine(EndRaceRoutine());
    raceCompleted = true;
    // A time trial is practice: no reward, no stage, no pay-out.
    if (TimeTrial::active) {
        // Only the position is filled in; the reward texts stay empty, which the race screen reads
        // as nothing earned.
        RaceResult practice;
        practice.position = rank;
        RaceEvents::CallPlayerFinished(practice);
        return;
    }
    // The reward is paid while the argument is worked out, so it is already settled when listeners
    // receive the result.
    RaceEvents::CallPlayerFinished(CalculateRaceRewards(rank));
    if (StageManager::isQuickRace) {
        GuiManager::EndQuickRace(rank);
    } else {
        GuiManager::EndGame(rank);
    }
}

engine::Routine RaceManager::EndRaceRoutine() {
    co_await engine::Wait(END_RACE_DELAY);
    SwitchRaceState(RaceState::Complete);
}

RaceResult RaceManager::CalculateRaceRewards(int pos) { return RacePurse::Pay(raceRewards, pos); }

void RaceManager::PauseRace() {
    // The countdown already runs in the Racing state, so it can be paused; the grid view and a
    // completed race cannot.
    if (raceCompleted || _raceState == RaceState::StartingGrid) return;
    if (_raceState == RaceState::Paused) {
        SwitchRaceState(RaceState::Racing);
        engine::Time::SetTimeScale(1.0f);
        return;
    }
    // Pause listeners are called after the state has changed but before time stops. Resuming
    // raises only the state change.
    SwitchRaceState(RaceState::Paused);
    NotifyPause();
    engine::Time::SetTimeScale(0.0f);
}

void RaceManager::RespawnRacer(SceneObject& racer, SceneObject& node, float ignoreCollisionTime) {
    // A car still waiting for GO keeps its place on the grid.
    if (!raceStarted) return;
    RaceEvents::CallRacerRespawned(racer);
    respawn_.Start(racer, node, ignoreCollisionTime, pathContainer, *this);
}

void RaceManager::ChangeLayer(SceneObject& racer, const std::string& lyrName) {
    RaceKnockouts::ChangeLayer(racer, lyrName);
}

void RaceManager::DisableRacerInput(SceneObject& racer) {
    RaceEvents::CallDriverChanged(racer, Driver::Nobody);
    // Sets the flag directly instead of calling FinishRace, so the racer counts as done without a
    // finish being run from here.
    if (auto* stats = racer.GetComponent<Statistics>()) stats->finishedRace = true;
}

int RaceManager::FormatTime(float time, char* out, int capacity) {
    return RaceTimeText::Format(time, out, capacity);
}

void RaceManager::FormatTime(float time, std::string& out) { RaceTimeText::Format(time, out); }

std::string RaceManager::FormatTime(float time) { return RaceTimeText::Format(time); }

void RaceManager::RefreshAiCarsSpeed(float playerTopSpeed) {
    AiPace::RefreshAiCarsSpeed(aiCars, playerTopSpeed);
}

}  // namespace game
