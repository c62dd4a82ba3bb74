#include "content/track_race_controller.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <nlohmann/json.hpp>

#include "content/track_file.h"
#include "content/track_race_wiring.h"
#include "engine/audio/audio_listener.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/draw_target.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "game/audio/sound_manager.h"
#include "game/race/camera_manager.h"
#include "game/race/data_loader.h"
#include "game/race/mirror_setter.h"
#include "game/race/player_car_stats.h"
#include "game/race/race_manager.h"
#include "game/race/rank_manager.h"
#include "game/race/shadow_target_setter.h"
#include "game/ui/race_ui.h"
#include "game/ui/racer_fitter.h"
#include "game/vehicle/blur_manager.h"
#include "game/vehicle/car_template_check.h"
#include "game/vehicle/change_camera.h"
#include "game/vehicle/race_camera.h"
#include "game/vehicle/random_distortion.h"

namespace content {

using engine::SceneObject;
using nlohmann::json;

namespace {

constexpr float OFF_CIRCUIT_MARGIN = 3.0f;  // metres past the wall before a car counts as off the circuit

// The computer drivers drive the garage's cars with an engine of their own: the player's cars pull
// hard up to their top speed, the computer's take the whole curve of RivalEngine (keys in shares of the
// car's top speed) to get there, so a player who starts at the back can fight for the lead.
json RivalEngineShape() {
    const std::optional<json> asset = engine::Resources::LoadJson("RivalEngine");
    if (!asset || !asset->contains("accelerationCurve") || !(*asset)["accelerationCurve"].is_array()) {
        engine::Log::Warning("RivalEngine.json has no accelerationCurve: the computer cars keep their own");
        return json();
    }
    return (*asset)["accelerationCurve"];
}

void FitRivalEngine(json& car, const json& shape) {
    if (!shape.is_array() || !car.contains("components")) return;
    for (json& component : car["components"]) {
        if (component.value("type", "") != "ArcadeCar" || !component.contains("accelerationCurve")) continue;
        const json& own = component["accelerationCurve"];
        if (!own.is_array() || own.empty() || !own.back().is_array() || own.back().size() < 2) continue;
        const float top = own.back()[1].get<float>();
        json curve = json::array();
        for (const json& key : shape) curve.push_back({key[0], key[1].get<float>() * top});
        component["accelerationCurve"] = std::move(curve);
    }
}

json MarkerTemplate(const char* name, const char* component, const json& settings) {
    json c = settings;
    c["type"] = component;
    return json{{"name", name}, {"layer", "UI"}, {"components", json::array({c})}};
}

// The back of the grid must reach the first timed gate, in either direction, from a standing start in
// a starter car behind the pack; a flat 10 s was out of reach from the last slots.
constexpr float STARTING_PACE = 10.0f;  // m/s: a starter car from the back, held up by the pack ahead

float StartingCheckpointTime(const TrackDefinition& track, float lapLength) {
    float nearestAhead = 1.0f, nearestBehind = 0.0f;
    bool anyTimed = false;
    for (const TrackGate& gate : track.gates) {
        if (gate.speedTrap) continue;
        anyTimed = true;
        nearestAhead = std::min(nearestAhead, gate.at);
        nearestBehind = std::max(nearestBehind, gate.at);
    }
    if (!anyTimed) return 0.0f;
    const float gridBack =
        track.gridFirstRowBack + track.gridRowSpacing * static_cast<float>(track.gridTimedSlots - 1);
    const float firstGate = std::max(nearestAhead, 1.0f - nearestBehind) * lapLength;
    return (gridBack + firstGate) / STARTING_PACE;
}

}  // namespace

void BuildRaceController(engine::Scene& scene, const TrackLayout& layout, const TrackRoutes& routes,
                         SceneObject& checkpoints, bool forceMirror) {
    SceneObject& controller = scene.CreateObject("RaceManager");
    auto& race = controller.AddComponent<game::RaceManager>();
    controller.AddComponent<game::DataLoader>();
    auto& mirror = controller.AddComponent<game::MirrorSetter>();
    mirror.pathContainer = routes.path;
    mirror.spawnContainer = routes.spawn;
    mirror.pathMirrorContainer = routes.pathMirror;
    mirror.spawnMirrorContainer = routes.spawnMirror;
    mirror.lineasSalidaContainer = routes.startLine;
    mirror.lineasSalidaMirrorContainer = routes.startLineMirror;
    mirror.forceMirror = forceMirror;

    race.loadRacePreferences = true;
    race.offCircuitDistance = layout.wallAt + OFF_CIRCUIT_MARGIN;
    // A car turned round in a pile-up would otherwise reverse round the whole lap at reversing speed.
    race.forceWrongwayRespawn = true;
    race.pathContainer = routes.path;
    race.spawnpointContainer = routes.spawn;
    race.checkpointContainer = &checkpoints;
    race._playerSpawnPosition = game::PlayerSpawnPosition::Randomized;
    race._aiSpawnType = game::AISpawnType::Randomized;
    const json rivalEngine = RivalEngineShape();
    for (auto& [file, description] : engine::Resources::LoadJsonFolder("PlayerVehicles")) {
        if (const std::string problem = game::CarTemplateCheck::Problem(description); !problem.empty()) {
            engine::Log::Error("Car template PlayerVehicles/{}.json cannot race: {}; no opponent drives it",
                               file, problem);
            continue;
        }
        FitRivalEngine(description, rivalEngine);
        race.opponentCars.push_back(std::make_shared<const json>(std::move(description)));
    }
    race.playerPointer = std::make_shared<const json>(
        MarkerTemplate("PlayerPointer", "RacerPointer", json{{"color", json::array({0.2, 0.9, 0.35, 1.0})}}));
    race.opponentPointer = std::make_shared<const json>(MarkerTemplate(
        "OpponentPointer", "RacerPointer", json{{"color", json::array({1.0, 0.78, 0.1, 1.0})}}));
    race.racerName =
        std::make_shared<const json>(MarkerTemplate("RacerNameV3", "RacerNameTag", json::object()));
    // The race framework's own purse for the podium; the game's rewards are paid by the results screen.
    race.raceRewards = {{1000, "", ""}, {500, "", ""}, {250, "", ""}};

    scene.CreateObject("RankManager").AddComponent<game::RankManager>();
    scene.CreateObject("RaceUI").AddComponent<game::RaceUI>();
    scene.CreateObject("RacerFitter").AddComponent<game::RacerFitter>();
    // The player's car throws its shadow along the sun; the projector wakes once the car is on the grid.
    SceneObject& projector = scene.CreateObject("ShadowProjector");
    projector.SetActive(false);
    projector.AddComponent<engine::DrawTarget>();
    projector.AddComponent<game::ShadowTargetSetter>();
    // The garage's upgrades reach the player's car as it is spawned.
    scene.CreateObject("PlayerCarStats").AddComponent<game::PlayerCarStats>();
    scene.CreateObject("SoundManager").AddComponent<game::SoundManager>();
    SceneObject& cameras = scene.CreateObject("CameraManager");
    auto& cameraManager = cameras.AddComponent<game::CameraManager>();
    SceneObject& camera = scene.CreateObject("Main Camera", &cameras);
    camera.tag = "MainCamera";
    camera.AddComponent<engine::Camera>();
    // The race is heard from behind the player's car, so the other cars' engines pass by the ears.
    camera.AddComponent<engine::AudioListener>();
    // Behind the player's car the race camera takes over: chase or driver's eye (switched and saved by
    // ChangeCamera), kept out of walls; with the speed blur and an occasional faint TV flicker.
    cameraManager.followPlayer = false;
    camera.AddComponent<game::RaceCamera>().waitForPlayerCarActive = true;
    camera.AddComponent<game::BlurManager>();
    auto& flicker = camera.AddComponent<game::RandomDistortion>();
    flicker.min = 0.0f;
    flicker.max = 0.6f;
    flicker.minTime = 10.0f;
    flicker.maxTime = 25.0f;
    scene.CreateObject("CameraSwitch").AddComponent<game::ChangeCamera>();
    race.initialCheckpointTime =
        std::max(race.initialCheckpointTime, StartingCheckpointTime(layout.track, layout.cumulative.back()));
}

}  // namespace content
