#include "game/race/race_manager.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/device.h"
#include "engine/layers.h"
#include "engine/log.h"
#include "engine/object_template.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "game/localisation/sentence_id.h"
#include "game/progression/gui_manager.h"
#include "game/progression/stage_manager.h"
#include "game/race/data_loader.h"
#include "game/race/game_events_manager.h"
#include "game/race/mirror_setter.h"
#include "game/race/pole_position_reward.h"
#include "game/race/progress_tracker.h"
#include "game/race/race_events.h"
#include "game/race/race_texts.h"
#include "game/race/racer_car.h"
#include "game/race/rank_manager.h"
#include "game/race/respawn_pose.h"
#include "game/race/statistics.h"
#include "game/race/time_trial.h"
#include "game/race/time_trial_lap.h"
#include "game/race/waypoint_circuit.h"
#include "game/services/races_finished.h"
#include "game/vehicle/arcade_car.h"
#include "game/vehicle/car_collisions.h"
#include "game/vehicle/check_surface.h"
#include "game/vehicle/collision_penalty.h"
#include "game/vehicle/reduce_speed_area.h"
#include "game/vehicle/waypoint_seeker.h"

namespace game {

using engine::SceneObject;

namespace {

constexpr float SPAWN_HEIGHT = 1.0f;        // metres: grid slots sit this high, the cars drop onto the road
constexpr float RESPAWN_LIFT = 1.0f;        // metres above the node a respawned car is placed
constexpr float RESPAWN_BLINK_STEP = 0.2f;  // seconds between visibility toggles of a respawned body
constexpr float END_RACE_DELAY = 3.0f;      // seconds from the finish to the Complete state
constexpr float GO_TEXT_SECONDS = 1.0f;
constexpr float KNOCKOUT_MESSAGE_SECONDS = 2.0f;
constexpr int MAX_LAPS = 1000;
constexpr const char* CURRENCY_KEY = "Currency";
constexpr std::size_t OUT_MESSAGE_ROOM = 96;         // bytes of "<name> eliminated." in any language
constexpr std::int64_t TICKS_PER_SECOND = 10000000;  // the local clock's tick is 100 ns

std::uint32_t ClockSeed() {
    const std::int64_t ticks = engine::Device::Now().ToSeconds() * TICKS_PER_SECOND;
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ticks) & 0xffffffffu);
}

void StopBody(SceneObject& racer) {
    if (auto* body = racer.GetComponent<engine::RigidBody>()) {
        body->SetVelocity(engine::Vector3::Zero());
        body->SetAngularVelocity(engine::Vector3::Zero());
    }
}

// Shows or hides every mesh under an object (the car body and its wheels).
void SetVisible(SceneObject& object, bool visible) {
    if (auto* renderer = object.GetComponent<engine::MeshRenderer>()) renderer->visible = visible;
    for (SceneObject* child : object.Children()) SetVisible(*child, visible);
}

// The default name reads in the player's language; a name the scene gives stands as it is.
std::string PlayerNameShown(const std::string& playerName) {
    return playerName == RaceManager::DEFAULT_PLAYER_NAME
               ? std::string(RaceTexts::Sentence(SentenceId::RACE_YOU, RaceManager::DEFAULT_PLAYER_NAME))
               : playerName;
}

OutReason OutReasonOf(RaceType type) {
    switch (type) {
        case RaceType::Elimination:
            return OutReason::Eliminated;
        case RaceType::LapKnockout:
            return OutReason::KnockedOut;
        default:
            return OutReason::TimedOut;  // a Checkpoints racer whose time ran out
    }
}

// "N0": whole number with thousands separators, whatever the machine's locale.
std::string GroupThousands(int value) {
    std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return value < 0 ? "-" + digits : digits;
}

}  // namespace

RaceManager::RaceManager() = default;
RaceManager::~RaceManager() {
    if (instance == this) instance = nullptr;
}

void RaceManager::OnCreate() {
    GuiManager::isFinished = false;
    instance = this;
    // A car's track-limit check asks the race controller of the moment to put it back on the circuit.
    RaceLink::respawnRacer = [](SceneObject& racer, engine::Transform& node, float ignoreCollisionTime) {
        if (instance != nullptr) instance->RespawnRacer(racer, node.Object(), ignoreCollisionTime);
    };
    RacerCar::SetRaceStarted(false);
    aiCars.reserve(16);
    eliminationList.reserve(16);
    outMessage_.reserve(OUT_MESSAGE_ROOM);
    if (loadRacePreferences) {
        if (auto* loader = GetScene().FindComponent<DataLoader>(true)) {
            loader->LoadRacePreferences();
        } else {
            engine::Log::Warning("Add a DataLoader component to your scene to load race preferences!");
        }
    }
    // The rewards and the count of finished races are written to the preferences at the finish: their
    // entries are made now.
    engine::Prefs::Prepare(CURRENCY_KEY);
    engine::Prefs::Prepare(RacesFinished::KEY);
    engine::Prefs::Prepare(RacesFinished::FIRST_PLACE_KEY);
    for (const RaceRewards& reward : raceRewards)
        for (const std::string* key : {&reward.vehicleUnlock, &reward.trackUnlock})
            if (!key->empty()) engine::Prefs::Prepare(*key);
    ms = GetComponent<MirrorSetter>();
    // The results screen's stars reach the survey through the race-ended event.
    GuiManager::OnEndGame.Add(this, [](int, int stars) { GameEventsManager::CallRaceEnded(stars); });
}

void RaceManager::OnDestroy() {
    GuiManager::OnEndGame.Remove(this);
    if (instance == this) {
        instance = nullptr;
        RaceLink::respawnRacer = nullptr;
    }
}

void RaceManager::OnStart() {
    engine::Random::Seed(seedOverride ? *seedOverride : ClockSeed());
    SetUpRaceType();
    ConfigureNodes();
    SpawnRacers();
}

void RaceManager::SetUpRaceType() {
    switch (_raceType) {
        case RaceType::Circuit:
            timerType = TimerType::CountUp;
            totalLaps = engine::Prefs::GetInt("Laps", 0);
            break;
        case RaceType::LapKnockout:
            if (totalRacers <= 1) totalRacers = 2;
            timerType = TimerType::CountUp;
            totalLaps = totalRacers - 1;
            break;
        case RaceType::SpeedTrap:
            break;
        case RaceType::Checkpoints:
            timerType = TimerType::CountDown;
            break;
        case RaceType::Elimination:
            if (totalRacers <= 1) totalRacers = 2;
            timerType = TimerType::CountDown;
            eliminationCounter = eliminationTime;
            break;
        case RaceType::TimeTrial:  // hook: a lone car against the clock
            enableReplay = false;
            showStartingGrid = false;
            totalRacers = 1;
            timerType = TimerType::CountUp;
            break;
        case RaceType::Drift:  // hook
            showStartingGrid = false;
            totalRacers = 1;
            timerType = timeLimit ? TimerType::CountDown : TimerType::CountUp;
            break;
    }
}

void RaceManager::ConfigureNodes() {
    if (ms != nullptr) ms->Init();
    if (pathContainer == nullptr) {
        engine::Log::Error("The race has no path container; cars have no circuit to follow");
        return;
    }
    std::vector<SceneObject*> nodes;
    pathContainer->CollectDescendants(nodes);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        SceneObject& next = *nodes[(i + 1) % nodes.size()];
        if (&next != nodes[i]) nodes[i]->GetTransform().LookAt(next.GetTransform().Position());
    }
    auto* circuit = pathContainer->GetComponent<WaypointCircuit>();
    if (circuit != nullptr) {
        if (circuit->waypointList.empty()) circuit->waypointList = nodes;
        if (circuit->distances.empty()) circuit->CachePositionsAndDistances();
        raceDistance = circuit->distances.empty() ? 0.0f : circuit->distances.back();
    }
}

SceneObject* RaceManager::CreateRacer(const ObjectTemplate& description, SceneObject& slot, bool player) {
    engine::Scene& scene = GetScene();
    engine::Scene::Batch batch(scene);
    const engine::Transform& at = slot.GetTransform();
    SceneObject& car = engine::Templates::Instantiate(scene, *description, at.Position(), at.Rotation());
    if (player) car.tag = "Player";
    // The race's own per-racer components; a template may carry its own, with its settings.
    if (car.GetComponent<Statistics>() == nullptr) car.AddComponent<Statistics>();
    if (car.GetComponent<ProgressTracker>() == nullptr) car.AddComponent<ProgressTracker>();
    if (car.GetComponent<CheckSurface>() == nullptr) car.AddComponent<CheckSurface>();
    if (car.GetComponent<CarCollisions>() == nullptr) car.AddComponent<CarCollisions>();
    if (car.GetComponent<WaypointSeeker>() == nullptr) car.AddComponent<WaypointSeeker>();
    if (car.GetComponent<ReduceSpeedArea>() == nullptr) car.AddComponent<ReduceSpeedArea>();
    if (player && car.GetComponent<CollisionPenalty>() == nullptr) car.AddComponent<CollisionPenalty>();
    if (player && TimeTrial::active) car.AddComponent<TimeTrialLap>();
    if (!player) RacerCar::SetControllable(car, false);
    RaceEvents::CallRacerSpawned(car, player);
    if (auto* stats = car.GetComponent<Statistics>(); stats->racerDetails.vehicleName.empty())
        stats->racerDetails.vehicleName = engine::Templates::ReadString(*description, "name", car.name);
    return &car;
}

void RaceManager::SpawnRacers() {
    if (!playerCar) {
        engine::Log::Error("Please add a player vehicle!");
        return;
    }
    spawnpoints.clear();
    if (spawnpointContainer != nullptr) spawnpointContainer->CollectDescendants(spawnpoints);
    for (SceneObject* slot : spawnpoints) {
        engine::Vector3 p = slot->GetTransform().Position();
        p.y = SPAWN_HEIGHT;
        slot->GetTransform().SetPosition(p);
    }
    const int slots = static_cast<int>(spawnpoints.size());
    totalRacers = totalRacers > slots ? slots : std::max(1, totalRacers);
    playerStartRank = playerStartRank > totalRacers ? totalRacers : std::max(1, playerStartRank);
    totalLaps = std::clamp(totalLaps, 1, MAX_LAPS);
    if (slots == 0) {
        engine::Log::Error("The race has no spawn points; no racer can be placed");
        return;
    }
    if (_playerSpawnPosition == PlayerSpawnPosition::Randomized)
        playerStartRank = PolePositionReward::poleReward ? 1 : totalRacers;
    if (static_cast<int>(opponentCars.size()) < totalRacers - 1) {
        allowDuplicateRacers = true;
        _aiSpawnType = AISpawnType::Randomized;
    }

    std::vector<ObjectTemplate> pool = opponentCars;
    aiCars.clear();
    for (int i = 0; i < totalRacers; ++i) {
        SceneObject& slot = *spawnpoints[static_cast<std::size_t>(i)];
        if (i != playerStartRank - 1) {
            if (pool.empty()) continue;
            ObjectTemplate chosen;
            if (_aiSpawnType == AISpawnType::Order) {
                chosen = pool.front();
                pool.erase(pool.begin());
            } else {
                const int pick = engine::Random::Range(0, static_cast<int>(pool.size()));
                chosen = pool[static_cast<std::size_t>(pick)];
                if (!allowDuplicateRacers) pool.erase(pool.begin() + pick);
            }
            SceneObject* car = CreateRacer(chosen, slot, false);
            if (auto* arcade = car->GetComponent<ArcadeCar>()) aiCars.push_back(arcade);
        } else {
            playerClone = CreateRacer(playerCar, slot, true);
        }
    }

    // The start signal lists every racer of an elimination race: room for the whole field now.
    eliminationList.reserve(aiCars.size() + 1);
    if (RankManager::instance != nullptr) RankManager::instance->RefreshRacerCount();
    RaceEvents::CallStandingsChanged();
    SetRacerPreferences();

    if (!showStartingGrid) {
        StartRoutine(Countdown(countdownDelay));
    } else {
        SwitchRaceState(RaceState::StartingGrid);
        RaceEvents::CallCameraCue(CameraCue::StartingGrid);
    }
}

void RaceManager::SetRacerPreferences() {
    std::vector<Statistics*> racers;
    GetScene().FindComponents<Statistics>(racers, true);
    if (opponentNamesList.empty()) LoadRacerNames();
    for (Statistics* racer : racers) {
        SceneObject& object = racer->Object();
        for (auto at = object.name.find("(Clone)"); at != std::string::npos; at = object.name.find("(Clone)"))
            object.name.erase(at, 7);
        if (object.CompareTag("Player")) {
            if (assignPlayerName) racer->racerDetails.racerName = PlayerNameShown(playerName);
            if (showRacerPointers && playerPointer) CreateMarker(playerPointer, object);
            continue;
        }
        if (assignAiRacerNames) {
            if (!opponentNamesList.empty()) {
                const int pick = engine::Random::Range(0, static_cast<int>(opponentNamesList.size()));
                racer->racerDetails.racerName = opponentNamesList[static_cast<std::size_t>(pick)];
                opponentNamesList.erase(opponentNamesList.begin() + pick);
            } else if (racer->racerDetails.racerName.empty()) {
                // The names ran out: a car still needs something to show over it.
                racer->racerDetails.racerName = object.name;
            }
        }
        if (showRacerNames && racerName) CreateMarker(racerName, object);
        if (showRacerPointers && opponentPointer) CreateMarker(opponentPointer, object);
    }
}

void RaceManager::CreateMarker(const ObjectTemplate& description, SceneObject& target) {
    engine::Scene& scene = GetScene();
    SceneObject* marker = nullptr;
    {
        engine::Scene::Batch batch(scene);
        marker = &engine::Templates::Build(scene, *description);
    }
    RaceEvents::CallMarkerBuilt(*marker, target);
}

void RaceManager::LoadRacerNames() {
    auto text = engine::Resources::LoadText("RacerNames");
    if (!text) {
        engine::Log::Warning(
            "Names not found! Please add a .txt file named 'RacerNames' with a list of names to /Resources "
            "folder.");
        return;
    }
    opponentNames = std::move(*text);
    std::istringstream nameReader(opponentNames);
    std::string line;
    while (std::getline(nameReader, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        opponentNamesList.push_back(line);
    }
    opponentNames.clear();
}

engine::Routine RaceManager::Countdown(float delay) {
    SwitchRaceState(RaceState::Racing);
    RaceEvents::CallCameraCue(CameraCue::Player);
    // A lone car against the clock hears its music from the start on, not during the countdown.
    if (_raceType != RaceType::TimeTrial) RaceEvents::CallMusicCue(MusicCue::CountdownBegins);
    GameEventsManager::CallPlayerCarActive();

    co_await engine::Wait(delay);
    currentCountdownTime = countdownFrom + 1;
    startCountdown = true;
    while (startCountdown) {
        countdownTimer -= engine::Time::DeltaTime();
        if (currentCountdownTime < 1) {
            startCountdown = false;
            RaceEvents::CallCountdownStep(RaceEvents::COUNTDOWN_GO);
            StartRace();
            co_await engine::Wait(GO_TEXT_SECONDS);
            RaceEvents::CallCountdownStep(RaceEvents::COUNTDOWN_OVER);
            co_return;
        }
        if (countdownTimer < 0.01f) {
            --currentCountdownTime;
            countdownTimer = 1.0f;
            if (currentCountdownTime > 0) RaceEvents::CallCountdownStep(currentCountdownTime);
        }
        co_await engine::NextFrame();
    }
}

void RaceManager::StartRace() {
    if (_raceType == RaceType::Elimination) GetScene().FindComponents<Statistics>(eliminationList, true);
    RaceEvents::CallMusicCue(MusicCue::RaceStarts);
    raceStarted = true;
    RacerCar::SetRaceStarted(true);
    GameEventsManager::CallPlayerCarActive();
}

void RaceManager::SwitchRaceState(RaceState state) {
    _raceState = state;
    RaceEvents::CallRaceStateChanged(state);
}

void RaceManager::OnFrame() {
    if (_raceType != RaceType::Elimination || !raceStarted || _raceState == RaceState::Complete) return;
    eliminationCounter -= engine::Time::DeltaTime();
    if (eliminationCounter > 0.0f) return;
    eliminationCounter = eliminationTime;
    if (RankManager::instance != nullptr && RankManager::instance->currentRacers >= 2)
        if (Statistics* last = GetLastPlace()) KnockoutRacer(*last);
    AllOpponentsEliminated();
}

Statistics* RaceManager::GetLastPlace() const {
    const RankManager* ranks = RankManager::instance;
    if (ranks == nullptr || ranks->currentRacers < 1) return nullptr;
    const auto index = static_cast<std::size_t>(ranks->currentRacers - 1);
    if (index >= ranks->racerRanks.size() || ranks->racerRanks[index].racer == nullptr) return nullptr;
    return ranks->racerRanks[index].racer->GetComponent<Statistics>();
}

Statistics* RaceManager::PlayerStatistics() {
    return instance != nullptr && instance->playerClone != nullptr
               ? instance->playerClone->GetComponent<Statistics>()
               : nullptr;
}

void RaceManager::KnockoutRacer(Statistics& racer) {
    racer.knockedOut = true;
    if (racer.Object().CompareTag("Player")) {
        SwitchRaceState(RaceState::KnockedOut);
        racer.AIMode();
    }
    RaceEvents::CallRacerOut(racer, OutReasonOf(_raceType));
    if (showRaceInfoMessages) {
        RaceTexts::RacerOut(outMessage_, racer.racerDetails.racerName, OutReasonOf(_raceType));
        RaceEvents::CallRaceInfo(outMessage_, KNOCKOUT_MESSAGE_SECONDS, engine::Color::White());
    }
    ChangeLayer(racer.Object(), "IgnoreCollision");
    if (RankManager::instance != nullptr) {
        RankManager::instance->RefreshRacerCount();
        // Positions at once, not at the next half-second count: a lap knock-out compares a racer's position
        // with the new number of racers, and a stale position would knock out a second racer when the pack
        // crosses the line together.
        RankManager::instance->SortRacers();
        RankManager::instance->SetCarRank();
    }
}

void RaceManager::AllOpponentsEliminated() {
    eliminationList.erase(std::remove_if(eliminationList.begin(), eliminationList.end(),
                                         [](const Statistics* s) { return s == nullptr || s->knockedOut; }),
                          eliminationList.end());
    if (eliminationList.size() == 1 && eliminationList.front()->Object().CompareTag("Player"))
        eliminationList.front()->FinishRace();
}

void RaceManager::EndRace(int rank) {
    if (playerClone != nullptr) RacerCar::SetControllable(*playerClone, false);
    StartRoutine(EndRaceRoutine());
    raceCompleted = true;
    // A time trial is practice: no reward, no stage, no pay-out.
    if (TimeTrial::active) {
        RaceResult practice;
        practice.position = rank;
        RaceEvents::CallPlayerFinished(practice);
        return;
    }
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

RaceResult RaceManager::CalculateRaceRewards(int pos) {
    RaceResult result;
    result.position = pos;
    if (pos < 1 || pos > static_cast<int>(raceRewards.size())) return result;
    const RaceRewards& reward = raceRewards[static_cast<std::size_t>(pos - 1)];
    if (reward.currency > 0) {
        engine::Prefs::SetInt(CURRENCY_KEY, engine::Prefs::GetInt(CURRENCY_KEY, 0) + reward.currency);
        result.currencyText = GroupThousands(reward.currency);
        engine::Log::Info("Reward Currency : {}", reward.currency);
    }
    if (!reward.vehicleUnlock.empty() && !engine::Prefs::HasKey(reward.vehicleUnlock)) {
        engine::Prefs::SetInt(reward.vehicleUnlock, 1);
        result.vehicleText = reward.vehicleUnlock;
        engine::Log::Info("Reward Vehicle : {}", reward.vehicleUnlock);
    }
    if (!reward.trackUnlock.empty() && !engine::Prefs::HasKey(reward.trackUnlock)) {
        engine::Prefs::SetInt(reward.trackUnlock, 1);
        result.trackText = reward.trackUnlock;
        engine::Log::Info("Reward Track : {}", reward.trackUnlock);
    }
    return result;
}

void RaceManager::PauseRace() {
    if (raceCompleted || _raceState == RaceState::StartingGrid) return;
    if (_raceState == RaceState::Paused) {
        SwitchRaceState(RaceState::Racing);
        engine::Time::SetTimeScale(1.0f);
        return;
    }
    SwitchRaceState(RaceState::Paused);
    NotifyPause();
    engine::Time::SetTimeScale(0.0f);
}

void RaceManager::RespawnRacer(SceneObject& racer, SceneObject& node, float ignoreCollisionTime) {
    if (!raceStarted) return;
    RaceEvents::CallRacerRespawned(racer);
    const RespawnPose pose = RespawnPoseNear(racer, node.GetTransform());
    // The racer's own component runs the blink, so it stops with the racer if the racer goes away.
    Statistics* owner = racer.GetComponent<Statistics>();
    engine::Component& runner = owner != nullptr ? static_cast<engine::Component&>(*owner) : *this;
    runner.StartRoutine(Respawn(&racer, pose.position, pose.rotation, ignoreCollisionTime));
}

// On the racing line by the node, facing the route and clear of the other cars; the node's own pose when
// the scene has no route.
RespawnPose RaceManager::RespawnPoseNear(const SceneObject& racer, const engine::Transform& node) {
    const WaypointCircuit* circuit =
        pathContainer != nullptr ? pathContainer->GetComponent<WaypointCircuit>() : nullptr;
    if (circuit == nullptr || circuit->distances.size() < 2) return {node.Position(), node.Rotation()};
    otherCars_.clear();
    respawnRacers_.clear();
    GetScene().FindComponents<Statistics>(respawnRacers_);
    for (const Statistics* other : respawnRacers_)
        if (&other->Object() != &racer && !other->knockedOut)
            otherCars_.push_back(other->GetTransform().Position());
    return FindRespawnPose(*circuit, node.Position(), otherCars_);
}

engine::Routine RaceManager::Respawn(SceneObject* racer, engine::Vector3 position,
                                     engine::Quaternion rotation, float ignoreCollisionTime) {
    StopBody(*racer);
    const engine::Vector3 lifted = position + engine::Vector3{0.0f, RESPAWN_LIFT, 0.0f};
    if (auto* body = racer->GetComponent<engine::RigidBody>()) {
        body->Teleport(lifted, rotation);
    } else {
        racer->GetTransform().SetPositionAndRotation(lifted, rotation);
    }
    // The whole car blinks, body, wheels and lights together: blinking the body alone left its wheels
    // and brake lights floating on the road.
    bool shown = true;
    float elapsed = 0.0f;
    while (elapsed < ignoreCollisionTime) {
        elapsed += RESPAWN_BLINK_STEP;
        shown = !shown;
        SetVisible(*racer, shown);
        co_await engine::Wait(RESPAWN_BLINK_STEP);
    }
    SetVisible(*racer, true);
}

void RaceManager::ChangeLayer(SceneObject& racer, const std::string& lyrName) {
    const int layer = engine::Layers::NameToLayer(lyrName);
    if (layer < 0) {
        engine::Log::Warning("No physics layer named '{}'", lyrName);
        return;
    }
    for (SceneObject* child : racer.Children())
        if (child->name == "ColliderFront" || child->name == "Collider") child->SetLayer(layer);
    // Our car templates keep their colliders on the car's own object rather than on "Collider" children;
    // those must move too, or a knocked-out car would still collide with the racers.
    if (racer.GetComponent<engine::Collider>() != nullptr) racer.SetLayer(layer);
}

void RaceManager::DisableRacerInput(SceneObject& racer) {
    RaceEvents::CallDriverChanged(racer, Driver::Nobody);
    if (auto* stats = racer.GetComponent<Statistics>()) stats->finishedRace = true;
}

int RaceManager::FormatTime(float time, char* out, int capacity) {
    if (capacity <= 0) return 0;
    const float t = time > 0.0f ? time : 0.0f;  // a countdown that ran past zero reads 00:00:00
    const int minutes = static_cast<int>(std::floor(t / 60.0f));
    const int seconds = static_cast<int>(t) % 60;
    const int hundredths = static_cast<int>(t * 100.0f) % 100;
    // format_to_n writes into the caller's buffer and allocates nothing, so the HUD may call it each frame.
    const auto written = fmt::format_to_n(out, static_cast<std::size_t>(capacity - 1), "{:02}:{:02}:{:02}",
                                          minutes, seconds, hundredths);
    *written.out = '\0';
    return static_cast<int>(written.out - out);
}

void RaceManager::FormatTime(float time, std::string& out) {
    char buffer[32];
    out.assign(buffer, static_cast<std::size_t>(FormatTime(time, buffer, static_cast<int>(sizeof buffer))));
}

std::string RaceManager::FormatTime(float time) {
    char buffer[32];
    const int length = FormatTime(time, buffer, static_cast<int>(sizeof buffer));
    return std::string(buffer, static_cast<std::size_t>(length));
}

void RaceManager::RefreshAiCarsSpeed(float playerTopSpeed) {
    const std::string difficulty = engine::Prefs::GetString("AiDifficulty", "Custom");
    float low = 1.0f, high = 1.0f;
    if (difficulty == "Easy") {
        low = 0.5f, high = 1.0f;
    } else if (difficulty == "Medium") {
        low = 0.7f, high = 1.1f;
    } else if (difficulty == "Hard") {
        low = 0.9f, high = 1.3f;
    } else if (difficulty == "Custom") {
        low = 0.8f, high = 1.1f;
    }
    for (ArcadeCar* car : aiCars)
        if (car != nullptr) RacerCar::SetTopSpeedKmh(*car, engine::Random::Range(low, high) * playerTopSpeed);
    if (aiCars.empty()) return;
    for (int i = 0; i < 2; ++i) {
        ArcadeCar* car =
            aiCars[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(aiCars.size())))];
        if (car != nullptr) RacerCar::SetTopSpeedKmh(*car, high * playerTopSpeed);
    }
}

}  // namespace game
