#include "content/track_builder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>

#include "content/control_tutorial_zones.h"
#include "content/mesh_object.h"
#include "content/power_boost_offer.h"
#include "content/race_screen.h"
#include "content/results_screen.h"
#include "content/scenery_shapes.h"
#include "content/track_dressing.h"
#include "content/track_weather.h"
#include "engine/audio/audio_listener.h"
#include "engine/catmull_rom.h"
#include "engine/file_io.h"
#include "engine/layers.h"
#include "engine/log.h"
#include "engine/mesh.h"
#include "engine/object_template.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/camera.h"
#include "engine/render/draw_target.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "game/race/checkpoint.h"
#include "game/race/data_loader.h"
#include "game/race/mirror_setter.h"
#include "game/race/qte_areas.h"
#include "game/race/race_advert_hold.h"
#include "game/race/race_manager.h"
#include "game/race/rank_manager.h"
#include "game/race/shadow_target_setter.h"
#include "game/race/waypoint_circuit.h"
#include "game/race/camera_manager.h"
#include "game/ui/other_animations.h"
#include "game/race/player_car_stats.h"
#include "game/ui/race_ui.h"
#include "game/ui/racer_fitter.h"
#include "game/ui/screens_manager.h"
#include "game/audio/sound_manager.h"
#include "game/vehicle/blur_manager.h"
#include "game/vehicle/car_template_check.h"
#include "game/vehicle/change_camera.h"
#include "game/vehicle/race_camera.h"
#include "game/vehicle/random_distortion.h"
#include "game/vehicle/reduce_area.h"

namespace content {

using engine::Color;
using engine::Mesh;
using engine::Quaternion;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using nlohmann::json;

namespace {

constexpr float SAMPLE_SPACING = 2.0f;  // metres between centre-line samples of the road mesh
constexpr float ROAD_Y = 0.0f;
constexpr float GROUND_Y = -0.05f;  // under the road so the two never fight for a pixel
constexpr float PAD_Y = -0.03f;
constexpr float PAINT_Y = 0.015f;  // road markings, just above the asphalt
constexpr float KERB_Y = 0.03f;
constexpr float NODE_Y = 0.5f;           // path nodes float a little above the road
constexpr float GROUND_MARGIN = 150.0f;  // metres of ground beyond the track's bounds
constexpr float GROUND_CELL = 40.0f;     // metres; the ground is a grid so its collider chunks well
constexpr float WALL_THICKNESS = 0.5f;
constexpr float TREE_CLEARANCE = 6.0f;  // metres beyond the wall that stay free of trees
constexpr float GATE_DEPTH = 3.0f;      // metres along the road of a trigger gate
constexpr float GATE_HEIGHT = 5.0f;
constexpr float DASH_LENGTH = 3.0f;  // centre-line dash, metres (and the gap after it)
// Brake zones: the trigger sits this far before the corner's middle, metres, with painted bars on the
// road ahead of it up to about where a car is when a one-second window closes.
constexpr float BRAKE_ZONE_LEAD = 45.0f;
constexpr int BRAKE_ZONE_BARS = 4;
constexpr float BRAKE_ZONE_BAR_SPACING = 8.0f;
constexpr float SLOW_ZONE_BAR_SPACING = 5.0f;  // metres between the yellow bars of a slow zone
constexpr float SLOW_ZONE_BAR_DEPTH = 1.5f;
const engine::Color SLOW_ZONE_YELLOW{0.98f, 0.82f, 0.12f, 1.0f};
// Tyre stacks line the run-off on the outside of every brake-zone corner, from this far before its middle
// to as far after it: a car that missed its brakes and ran wide meets them.
constexpr float TYRE_BARRIER_REACH = 18.0f;
constexpr float TYRE_STACK_SPACING = 4.0f;
constexpr float TYRE_RADIUS = 0.55f;
constexpr int TYRES_PER_STACK = 3;
constexpr float TYRE_HEIGHT = 0.28f;
constexpr float OFF_CIRCUIT_MARGIN = 3.0f;  // metres past the wall before a car counts as off the circuit

const Color WHITE{0.95f, 0.95f, 0.95f, 1.0f};
const Color KERB_RED{0.85f, 0.12f, 0.1f, 1.0f};
const Color CHEQUER_DARK{0.08f, 0.08f, 0.09f, 1.0f};
const Color TRUNK{0.42f, 0.28f, 0.16f, 1.0f};
const Color CHECKPOINT_BLUE{0.15f, 0.45f, 0.95f, 1.0f};
const Color SPEED_TRAP_ORANGE{1.0f, 0.55f, 0.1f, 1.0f};
const Color LAMP_AMBER{1.0f, 0.85f, 0.2f, 1.0f};
const Color TYRE_BLACK{0.1f, 0.1f, 0.11f, 1.0f};

// A frame along the closed centre line: position, forward and right (on the ground plane).
struct Frame {
    Vector3 position;
    Vector3 forward;
    Vector3 right;
};

Frame FrameAt(const std::vector<Vector3>& line, std::size_t i) {
    const std::size_t n = line.size();
    const Vector3 ahead = line[(i + 1) % n];
    const Vector3 behind = line[(i + n - 1) % n];
    Vector3 forward = ahead - behind;
    forward.y = 0.0f;
    forward = forward.Normalized();
    return {line[i], forward, Vector3::Cross(Vector3::Up(), forward).Normalized()};
}

// Position and frame at an arc distance along the line (wrapped).
Frame FrameAtDistance(const std::vector<Vector3>& line, const std::vector<float>& cumulative,
                      float distance) {
    const float length = cumulative.back();
    distance = std::fmod(distance, length);
    if (distance < 0.0f) distance += length;
    const auto it = std::upper_bound(cumulative.begin(), cumulative.end(), distance);
    const std::size_t i = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, it - cumulative.begin() - 1));
    const std::size_t n = line.size();
    const float segment = cumulative[i + 1] - cumulative[i];
    const float t = segment > 0.0f ? (distance - cumulative[i]) / segment : 0.0f;
    Frame a = FrameAt(line, i % n);
    const Frame b = FrameAt(line, (i + 1) % n);
    a.position = Vector3::Lerp(a.position, b.position, t);
    a.forward = (a.forward + (b.forward - a.forward) * t).Normalized();
    a.right = Vector3::Cross(Vector3::Up(), a.forward).Normalized();
    return a;
}

std::vector<float> Cumulative(const std::vector<Vector3>& line) {
    std::vector<float> out(line.size() + 1, 0.0f);
    for (std::size_t i = 0; i < line.size(); ++i)
        out[i + 1] = out[i] + Vector3::Distance(line[i], line[(i + 1) % line.size()]);
    return out;
}

Quaternion FacingAlong(Vector3 forward) { return Quaternion::LookRotation(forward, Vector3::Up()); }

// A strip between two offsets from the centre line (right positive), at a height, in one colour or two
// alternating every `stripe` samples.
void AddStrip(Mesh& mesh, const std::vector<Vector3>& line, float inner, float outer, float y, Color a,
              Color b, int stripe) {
    const std::size_t n = line.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Frame f0 = FrameAt(line, i);
        const Frame f1 = FrameAt(line, (i + 1) % n);
        const float lo = std::min(inner, outer);
        const float hi = std::max(inner, outer);
        const Vector3 up{0.0f, y, 0.0f};
        const Vector3 l0 = f0.position + f0.right * lo + up, r0 = f0.position + f0.right * hi + up;
        const Vector3 l1 = f1.position + f1.right * lo + up, r1 = f1.position + f1.right * hi + up;
        const Color c = stripe > 0 && (i / static_cast<std::size_t>(stripe)) % 2 == 1 ? b : a;
        mesh.AddQuad(l0, l1, r1, r0, c);
    }
}

void AddWall(Mesh& mesh, const std::vector<Vector3>& line, float offset, float height, Color color) {
    const std::size_t n = line.size();
    const float side = offset > 0.0f ? 1.0f : -1.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const Frame f0 = FrameAt(line, i);
        const Frame f1 = FrameAt(line, (i + 1) % n);
        const Vector3 in0 = f0.position + f0.right * offset, in1 = f1.position + f1.right * offset;
        const Vector3 out0 = in0 + f0.right * (side * WALL_THICKNESS),
                      out1 = in1 + f1.right * (side * WALL_THICKNESS);
        const Vector3 up{0.0f, height, 0.0f};
        const Vector3 low{0.0f, ROAD_Y - 0.3f, 0.0f};
        if (side > 0.0f) {
            mesh.AddQuad(in0 + low, in0 + up, in1 + up, in1 + low, color);      // face towards the road
            mesh.AddQuad(out1 + low, out1 + up, out0 + up, out0 + low, color);  // back face
            mesh.AddQuad(in0 + up, out0 + up, out1 + up, in1 + up, color);      // top
        } else {
            mesh.AddQuad(in1 + low, in1 + up, in0 + up, in0 + low, color);
            mesh.AddQuad(out0 + low, out0 + up, out1 + up, out1 + low, color);
            mesh.AddQuad(in1 + up, out1 + up, out0 + up, in0 + up, color);
        }
    }
}

void AddCentreDashes(Mesh& mesh, const std::vector<Vector3>& line, const std::vector<float>& cumulative) {
    const float length = cumulative.back();
    const float halfWidth = 0.15f;
    for (float d = DASH_LENGTH * 2.0f; d + DASH_LENGTH < length - DASH_LENGTH; d += DASH_LENGTH * 2.0f) {
        const Frame a = FrameAtDistance(line, cumulative, d);
        const Frame b = FrameAtDistance(line, cumulative, d + DASH_LENGTH);
        const Vector3 y{0.0f, PAINT_Y, 0.0f};
        mesh.AddQuad(a.position - a.right * halfWidth + y, b.position - b.right * halfWidth + y,
                     b.position + b.right * halfWidth + y, a.position + a.right * halfWidth + y, WHITE);
    }
}

// Chequered band across the road at the start line.
void AddChequer(Mesh& mesh, const Frame& at, float roadWidth) {
    const int columns = std::max(4, static_cast<int>(roadWidth));
    const float square = roadWidth / static_cast<float>(columns);
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < columns; ++col) {
            const float x0 = -roadWidth * 0.5f + square * static_cast<float>(col);
            const float z0 = square * (static_cast<float>(row) - 1.0f);
            const Vector3 y{0.0f, PAINT_Y + 0.002f, 0.0f};
            const Vector3 a = at.position + at.right * x0 + at.forward * z0 + y;
            const Vector3 b = a + at.forward * square;
            const Vector3 c = b + at.right * square;
            const Vector3 d = a + at.right * square;
            mesh.AddQuad(a, b, c, d, (row + col) % 2 == 0 ? WHITE : CHEQUER_DARK);
        }
    }
}

// White outline of a grid slot, painted on the road.
void AddSlotMarking(Mesh& mesh, const Frame& at) {
    const float w = 2.4f, l = 4.6f, t = 0.15f;
    const Vector3 y{0.0f, PAINT_Y, 0.0f};
    const Vector3 o = at.position + y;
    auto quad = [&](float x0, float z0, float x1, float z1) {
        mesh.AddQuad(o + at.right * x0 + at.forward * z0, o + at.right * x0 + at.forward * z1,
                     o + at.right * x1 + at.forward * z1, o + at.right * x1 + at.forward * z0, WHITE);
    };
    quad(-w * 0.5f, l * 0.5f - t, w * 0.5f, l * 0.5f);  // front bar
    quad(-w * 0.5f, -l * 0.5f, -w * 0.5f + t, l * 0.5f);
    quad(w * 0.5f - t, -l * 0.5f, w * 0.5f, l * 0.5f);
}

void AddTree(Mesh& mesh, Vector3 base, float scale, Color leaves) {
    Scenery::OrientedBox(mesh, base, Vector3{0.5f, 2.2f, 0.5f} * scale, 0.0f, TRUNK);
    // Foliage as a four-sided pyramid over a short box: reads as a tree from any side at a glance.
    const float r = 2.0f * scale;
    const Vector3 skirt = base + Vector3{0.0f, 1.8f * scale, 0.0f};
    const Vector3 top = base + Vector3{0.0f, 6.5f * scale, 0.0f};
    const Vector3 c[4] = {skirt + Vector3{-r, 0, -r}, skirt + Vector3{r, 0, -r}, skirt + Vector3{r, 0, r},
                          skirt + Vector3{-r, 0, r}};
    for (int i = 0; i < 4; ++i) mesh.AddTriangle(c[(i + 1) % 4], c[i], top, leaves);
    mesh.AddQuad(c[0], c[1], c[2], c[3], leaves.Shaded(0.8f));
}

SceneObject& MeshObject(engine::Scene& scene, const std::string& name, SceneObject* parent, Mesh&& mesh,
                        int layer, bool collider) {
    auto shared = std::make_shared<const Mesh>(std::move(mesh));
    SceneObject& object = AddMeshObject(scene, name, parent, shared, layer);
    // Each track mesh is one collision object: Bullet walks every object of the world several times a
    // step, a cache miss each, and a mesh in hundreds of chunks cost more in those walks than its bounding
    // tree saves in contacts. A car's contacts with a whole mesh then share one manifold (four points).
    if (collider) object.AddComponent<engine::MeshCollider>(shared).SetOneChunk(true);
    return object;
}

void AddTrigger(SceneObject& object, float width) {
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.SetSize(Vector3{width, GATE_HEIGHT, GATE_DEPTH});
    box.SetCenter(Vector3{0.0f, GATE_HEIGHT * 0.5f, 0.0f});
    box.SetTrigger(true);
    object.SetLayer(engine::Layers::IgnoreRaycast);
}

// Two posts and a banner over the road, in the local frame of the gate.
Mesh GantryMesh(float span, Color color) {
    Mesh mesh;
    const float half = span * 0.5f;
    mesh.AddBox(Vector3{-half, 2.5f, 0.0f}, Vector3{0.4f, 5.0f, 0.4f}, WHITE);
    mesh.AddBox(Vector3{half, 2.5f, 0.0f}, Vector3{0.4f, 5.0f, 0.4f}, WHITE);
    mesh.AddBox(Vector3{0.0f, 5.2f, 0.0f}, Vector3{span + 0.4f, 0.9f, 0.3f}, color);
    return mesh;
}

// Amber lamps on the gantry's banner, on the face the cars come up to, each double-blinking on its own
// beat. The face is the mirrored one on a mirrored track, whether the scene or the stage mirrors it.
void GateLamps(engine::Scene& scene, SceneObject& gate, float span, Vector3 forward, bool mirrored,
               int sceneryLayer) {
    constexpr float LAMP_SIZE = 0.45f;    // metres
    constexpr float BANNER_FACE = -0.2f;  // metres along the gate, just before the banner's near face
    const float gateYaw = std::atan2(forward.x, forward.z) * engine::Mathf::Rad2Deg;
    SceneObject& lamps = scene.CreateObject("Lamps", &gate);
    lamps.GetTransform().localRotation = Quaternion::Euler(0.0f, mirrored ? 180.0f : 0.0f, 0.0f);
    lamps.AddComponent<game::ScreensManager>().yMirrorRotationDegrees = gateYaw + 180.0f;
    const float half = span * 0.5f;
    for (const float x : {-half + 0.6f, half - 0.6f}) {
        Mesh mesh;
        mesh.AddBox(Vector3{x, 5.2f, BANNER_FACE}, Vector3{LAMP_SIZE, LAMP_SIZE, 0.1f}, LAMP_AMBER);
        MeshObject(scene, "Lamp", &lamps, std::move(mesh), sceneryLayer, false)
            .AddComponent<game::OtherAnimations>()
            .LightBlink();
    }
}

void BuildPath(engine::Scene& scene, SceneObject& container, const std::vector<Vector3>& line,
               const std::vector<float>& cumulative, float spacing, bool reversed) {
    const float length = cumulative.back();
    const int count = std::max(4, static_cast<int>(std::round(length / spacing)));
    const float step = length / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        const float d = reversed ? -step * static_cast<float>(i) : step * static_cast<float>(i);
        const Frame f = FrameAtDistance(line, cumulative, d);
        char name[32];
        std::snprintf(name, sizeof name, "Node_%03d", i);
        SceneObject& node = scene.CreateObject(name, &container);
        node.GetTransform().localPosition = f.position + Vector3{0.0f, NODE_Y, 0.0f};
        node.GetTransform().localRotation = FacingAlong(reversed ? f.forward * -1.0f : f.forward);
    }
    container.AddComponent<game::WaypointCircuit>();
}

void BuildGrid(engine::Scene& scene, SceneObject& container, Mesh& markings, const TrackDefinition& track,
               const std::vector<Vector3>& line, const std::vector<float>& cumulative, bool reversed) {
    for (int slot = 0; slot < track.gridSlots; ++slot) {
        const int row = slot / 2;
        const float back = track.gridFirstRowBack + track.gridRowSpacing * static_cast<float>(row) +
                           (slot % 2 == 1 ? track.gridRowSpacing * 0.5f : 0.0f);  // staggered rows
        Frame f = FrameAtDistance(line, cumulative, reversed ? back : -back);
        if (reversed) {
            f.forward = f.forward * -1.0f;
            f.right = f.right * -1.0f;
        }
        const float side = slot % 2 == 0 ? -track.gridColumnOffset : track.gridColumnOffset;
        f.position = f.position + f.right * side;
        char name[32];
        std::snprintf(name, sizeof name, "Spawn_%02d", slot + 1);
        SceneObject& point = scene.CreateObject(name, &container);
        point.GetTransform().localPosition = f.position + Vector3{0.0f, 1.0f, 0.0f};
        point.GetTransform().localRotation = FacingAlong(f.forward);
        AddSlotMarking(markings, f);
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

game::RaceManager& BuildRaceController(engine::Scene& scene, float wallAt, SceneObject& path,
                                       SceneObject& pathMirror, SceneObject& spawn, SceneObject& spawnMirror,
                                       SceneObject& checkpoints, SceneObject& startLine,
                                       SceneObject& startLineMirror, bool forceMirror) {
    SceneObject& controller = scene.CreateObject("RaceManager");
    auto& race = controller.AddComponent<game::RaceManager>();
    controller.AddComponent<game::DataLoader>();
    auto& mirror = controller.AddComponent<game::MirrorSetter>();
    mirror.pathContainer = &path;
    mirror.spawnContainer = &spawn;
    mirror.pathMirrorContainer = &pathMirror;
    mirror.spawnMirrorContainer = &spawnMirror;
    mirror.lineasSalidaContainer = &startLine;
    mirror.lineasSalidaMirrorContainer = &startLineMirror;
    mirror.forceMirror = forceMirror;

    race.loadRacePreferences = true;
    race.offCircuitDistance = wallAt + OFF_CIRCUIT_MARGIN;
    // A car turned round in a pile-up would otherwise reverse round the whole lap at reversing speed.
    race.forceWrongwayRespawn = true;
    race.pathContainer = &path;
    race.spawnpointContainer = &spawn;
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
    return race;
}

// Red and white rumble bars across the road, in the zone's own frame, from its trigger on: the car runs
// over them while the brake window is open.
Mesh BrakeZoneMarkings(float roadWidth) {
    Mesh mesh;
    const float half = roadWidth * 0.5f - 0.6f;
    constexpr float BAR_DEPTH = 1.2f;
    constexpr float BLOCK = 1.0f;
    for (int bar = 0; bar < BRAKE_ZONE_BARS; ++bar) {
        const float z0 = static_cast<float>(bar) * BRAKE_ZONE_BAR_SPACING;
        int block = bar;
        for (float x = -half; x < half; x += BLOCK, ++block) {
            const float x1 = std::min(x + BLOCK, half);
            const Color c = block % 2 == 0 ? KERB_RED : WHITE;
            mesh.AddQuad({x, PAINT_Y, z0}, {x, PAINT_Y, z0 + BAR_DEPTH}, {x1, PAINT_Y, z0 + BAR_DEPTH},
                         {x1, PAINT_Y, z0}, c);
        }
    }
    return mesh;
}

void BuildBrakeZones(engine::Scene& scene, const TrackDefinition& track, SceneObject& container,
                     const std::vector<Vector3>& line, const std::vector<float>& cumulative, bool reversed,
                     float wallAt) {
    const int trackLayer = engine::Layers::NameToLayer("Track");
    int index = 0;
    for (const TrackBrakeZone& zone : track.brakeZones) {
        const float corner = zone.corner * cumulative.back();
        Frame f =
            FrameAtDistance(line, cumulative, reversed ? corner + BRAKE_ZONE_LEAD : corner - BRAKE_ZONE_LEAD);
        if (reversed) f.forward = f.forward * -1.0f;
        char name[32];
        std::snprintf(name, sizeof name, "BrakeZone_%d", index++);
        SceneObject& object = scene.CreateObject(name, &container);
        object.GetTransform().localPosition = f.position;
        object.GetTransform().localRotation = FacingAlong(f.forward);
        AddTrigger(object, wallAt * 2.0f);
        object.AddComponent<game::QtEAreas>().timeActive = zone.timeActive;
        MeshObject(scene, "Markings", &object, BrakeZoneMarkings(track.roadWidth), trackLayer, false);
    }
}

// Yellow bars across the road every few metres over the zone, and one trigger over its whole length.
void BuildSlowZones(engine::Scene& scene, const TrackDefinition& track, const std::vector<Vector3>& line,
                    const std::vector<float>& cumulative, float wallAt) {
    const int trackLayer = engine::Layers::NameToLayer("Track");
    const float lap = cumulative.back();
    const float half = track.roadWidth * 0.5f - 0.6f;
    SceneObject& container = scene.CreateObject("SlowZones");
    int index = 0;
    for (const TrackSlowZone& zone : track.slowZones) {
        const float from = zone.from * lap, to = zone.to * lap;
        Mesh bars;
        for (float d = from; d < to; d += SLOW_ZONE_BAR_SPACING) {
            const Frame a = FrameAtDistance(line, cumulative, d);
            const Frame b = FrameAtDistance(line, cumulative, d + SLOW_ZONE_BAR_DEPTH);
            const Vector3 up{0.0f, PAINT_Y, 0.0f};
            bars.AddQuad(a.position - a.right * half + up, b.position - b.right * half + up,
                         b.position + b.right * half + up, a.position + a.right * half + up,
                         SLOW_ZONE_YELLOW);
        }
        const Frame middle = FrameAtDistance(line, cumulative, (from + to) * 0.5f);
        char name[32];
        std::snprintf(name, sizeof name, "SlowZone_%d", index++);
        SceneObject& object = scene.CreateObject(name, &container);
        object.GetTransform().localPosition = middle.position;
        object.GetTransform().localRotation = FacingAlong(middle.forward);
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.SetSize(Vector3{wallAt * 2.0f, GATE_HEIGHT, to - from});
        box.SetCenter(Vector3{0.0f, GATE_HEIGHT * 0.5f, 0.0f});
        box.SetTrigger(true);
        object.SetLayer(engine::Layers::IgnoreRaycast);
        object.AddComponent<game::ReduceArea>().percentage = zone.percentage;
        MeshObject(scene, "Markings", &container, std::move(bars), trackLayer, false);
    }
}

// The side of the road a corner throws a car out to: -1 left, +1 right (turning right throws it left).
float OutsideOf(const std::vector<Vector3>& line, const std::vector<float>& cumulative, float corner) {
    const Frame before = FrameAtDistance(line, cumulative, corner - TYRE_BARRIER_REACH);
    const Frame after = FrameAtDistance(line, cumulative, corner + TYRE_BARRIER_REACH);
    return Vector3::Dot(after.forward, before.right) > 0.0f ? -1.0f : 1.0f;
}

// Tyre stacks on the run-off outside each brake-zone corner, halfway between the road's edge and the wall,
// on the layer "CarCollision": the player's car that hits one becomes a ghost for a few seconds and
// drives on through. The outside of a bend is the same in either direction, so both share them.
void BuildTyreBarriers(engine::Scene& scene, const TrackDefinition& track, const std::vector<Vector3>& line,
                       const std::vector<float>& cumulative, float wallAt) {
    if (track.brakeZones.empty()) return;
    const float lap = cumulative.back();
    const float offset = (track.roadWidth * 0.5f + wallAt) * 0.5f;
    const Vector3 boxSize{TYRE_RADIUS * 2.0f, TYRE_HEIGHT * TYRES_PER_STACK, TYRE_RADIUS * 2.0f};
    Mesh tyres;
    SceneObject& barriers = scene.CreateObject("TyreBarriers");
    barriers.SetLayer(engine::Layers::NameToLayer("CarCollision"));
    for (const TrackBrakeZone& zone : track.brakeZones) {
        const float corner = zone.corner * lap;
        const float side = OutsideOf(line, cumulative, corner);
        for (float d = corner - TYRE_BARRIER_REACH; d <= corner + TYRE_BARRIER_REACH; d += TYRE_STACK_SPACING) {
            const Frame f = FrameAtDistance(line, cumulative, d);
            const Vector3 base = f.position + f.right * (side * offset);
            for (int tyre = 0; tyre < TYRES_PER_STACK; ++tyre)
                Scenery::Frustum(tyres, base + Vector3{0.0f, TYRE_HEIGHT * static_cast<float>(tyre), 0.0f},
                                 TYRE_RADIUS, TYRE_RADIUS, TYRE_HEIGHT * 0.92f, 10,
                                 tyre == 1 ? WHITE : TYRE_BLACK, 18.0f * static_cast<float>(tyre));
            auto& box = barriers.AddComponent<engine::BoxCollider>();
            box.SetSize(boxSize);
            box.SetCenter(base + Vector3{0.0f, boxSize.y * 0.5f, 0.0f});
        }
    }
    barriers.AddComponent<engine::MeshRenderer>().mesh = std::make_shared<const Mesh>(std::move(tyres));
}

}  // namespace

std::vector<Vector3> SampleCentreLine(const TrackDefinition& track, float spacing) {
    // Dense parameter sampling first, then resampling at even arc lengths.
    const auto& cp = track.controlPoints;
    const std::size_t n = cp.size();
    std::vector<Vector3> dense;
    constexpr int STEPS = 64;
    auto at = [&](std::size_t i) {
        const Vector2 p = cp[i % n];
        return Vector3{p.x, ROAD_Y, p.y};
    };
    for (std::size_t i = 0; i < n; ++i)
        for (int k = 0; k < STEPS; ++k)
            dense.push_back(engine::CatmullRom(at(i + n - 1), at(i), at(i + 1), at(i + 2),
                                       static_cast<float>(k) / static_cast<float>(STEPS)));
    const std::vector<float> cumulative = Cumulative(dense);
    const float length = cumulative.back();
    const int count = std::max(8, static_cast<int>(std::round(length / spacing)));
    std::vector<Vector3> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        out.push_back(
            FrameAtDistance(dense, cumulative, length * static_cast<float>(i) / static_cast<float>(count))
                .position);
    return out;
}

float CentreLineLength(const std::vector<Vector3>& line) {
    return line.empty() ? 0.0f : Cumulative(line).back();
}

void BuildTrackScene(engine::Scene& scene, const TrackDefinition& track, bool forceMirror) {
    engine::Scene::Batch batch(scene);
    const std::vector<Vector3> line = SampleCentreLine(track, SAMPLE_SPACING);
    const std::vector<float> cumulative = Cumulative(line);
    const float half = track.roadWidth * 0.5f;
    const float wallAt = half + track.wallOffset;
    const int trackLayer = engine::Layers::NameToLayer("Track");
    const int boundaryLayer = engine::Layers::NameToLayer("Boundaries");
    const int sceneryLayer = engine::Layers::NameToLayer("Scenery");

    engine::RenderSettings::Reset();
    engine::RenderSettings::Current().SetSky(track.skyTop, track.skyHorizon, track.fogColor);

    // Bounds of the layout, for the ground and the trees.
    Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const Vector3& p : line) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.z)};
    }
    lo = {lo.x - GROUND_MARGIN, lo.y - GROUND_MARGIN};
    hi = {hi.x + GROUND_MARGIN, hi.y + GROUND_MARGIN};

    SceneObject& world = scene.CreateObject("Track");
    {
        Mesh ground;
        for (float x = lo.x; x < hi.x; x += GROUND_CELL)
            for (float z = lo.y; z < hi.y; z += GROUND_CELL) {
                const float x1 = std::min(x + GROUND_CELL, hi.x), z1 = std::min(z + GROUND_CELL, hi.y);
                ground.AddQuad({x, GROUND_Y, z}, {x, GROUND_Y, z1}, {x1, GROUND_Y, z1}, {x1, GROUND_Y, z},
                               track.groundColor);
            }
        MeshObject(scene, "Ground", &world, std::move(ground), engine::Layers::Default, true);
    }
    {
        Mesh road;
        AddStrip(road, line, -half, half, ROAD_Y, track.roadColor, track.roadColor, 0);
        SceneObject& roadObject = MeshObject(scene, "Road", &world, std::move(road), trackLayer, true);
        roadObject.tag = "Track";
    }
    {
        Mesh paint;
        AddCentreDashes(paint, line, cumulative);
        // Edge lines keep the road readable where the kerbs end.
        AddStrip(paint, line, -half + 0.3f, -half + 0.5f, PAINT_Y, WHITE, WHITE, 0);
        AddStrip(paint, line, half - 0.5f, half - 0.3f, PAINT_Y, WHITE, WHITE, 0);
        MeshObject(scene, "RoadMarkings", &world, std::move(paint), trackLayer, false);
        Mesh kerbs;
        AddStrip(kerbs, line, -half - track.kerbWidth, -half, KERB_Y, KERB_RED, WHITE, 2);
        AddStrip(kerbs, line, half, half + track.kerbWidth, KERB_Y, KERB_RED, WHITE, 2);
        MeshObject(scene, "Kerbs", &world, std::move(kerbs), trackLayer, false);
    }
    {
        Mesh walls;
        AddWall(walls, line, -wallAt, track.wallHeight, track.wallColor);
        AddWall(walls, line, wallAt, track.wallHeight, track.wallColor);
        MeshObject(scene, "Walls", &world, std::move(walls), boundaryLayer, true);
    }
    {
        Mesh pads;
        for (const TrackPad& pad : track.pads)
            pads.AddQuad({pad.min.x, PAD_Y, pad.min.y}, {pad.min.x, PAD_Y, pad.max.y},
                         {pad.max.x, PAD_Y, pad.max.y}, {pad.max.x, PAD_Y, pad.min.y}, pad.color);
        Mesh props;
        for (const TrackProp& prop : track.props) {
            const float reach = 0.5f * std::max(prop.size.x, prop.size.z) * 1.42f;  // half diagonal
            if (Scenery::DistanceToLine(prop.position, line) < wallAt + reach) {
                engine::Log::Warning("Track '{}': a prop at ({}, {}) would stand on the road; left out",
                                     track.name, prop.position.x, prop.position.z);
                continue;
            }
            Scenery::OrientedBox(props, prop.position, prop.size, prop.yaw, prop.color);
        }
        Mesh trees;
        std::mt19937 random(track.seed);
        std::uniform_real_distribution<float> ux(lo.x + 20.0f, hi.x - 20.0f), uz(lo.y + 20.0f, hi.y - 20.0f);
        std::uniform_real_distribution<float> scale(0.8f, 1.5f), shade(0.8f, 1.15f);
        const float clearance = wallAt + TREE_CLEARANCE;
        for (int placed = 0, tries = 0; placed < track.trees && tries < track.trees * 20; ++tries) {
            const Vector3 p{ux(random), GROUND_Y, uz(random)};
            if (Scenery::DistanceToLine(p, line) < clearance) continue;
            const float s = shade(random);
            AddTree(trees, p, scale(random), track.treeColor.Shaded(s));
            ++placed;
        }
        MeshObject(scene, "Pads", &world, std::move(pads), sceneryLayer, false);
        MeshObject(scene, "Props", &world, std::move(props), sceneryLayer, false);
        MeshObject(scene, "Trees", &world, std::move(trees), sceneryLayer, false);
    }
    DressTrack(scene, world, TrackSurroundings{track, line, wallAt, lo, hi});

    // Finish line at the first point, across the whole width between the walls.
    const Frame start = FrameAt(line, 0);
    SceneObject& finish = scene.CreateObject("FinishLine");
    finish.tag = "FinishLine";
    finish.GetTransform().localPosition = start.position;
    finish.GetTransform().localRotation = FacingAlong(start.forward);
    AddTrigger(finish, wallAt * 2.0f);

    SceneObject& path = scene.CreateObject("Path");
    BuildPath(scene, path, line, cumulative, track.nodeSpacing, false);
    SceneObject& pathMirror = scene.CreateObject("PathMirror");
    BuildPath(scene, pathMirror, line, cumulative, track.nodeSpacing, true);

    SceneObject& spawn = scene.CreateObject("SpawnPoints");
    SceneObject& spawnMirror = scene.CreateObject("SpawnPointsMirror");
    SceneObject& startLine = scene.CreateObject("StartLine");
    SceneObject& startLineMirror = scene.CreateObject("StartLineMirror");
    for (const bool reversed : {false, true}) {
        Mesh markings;
        Frame chequer = start;
        AddChequer(markings, chequer, track.roadWidth);
        BuildGrid(scene, reversed ? spawnMirror : spawn, markings, track, line, cumulative, reversed);
        MeshObject(scene, reversed ? "StartLineMarkingsMirror" : "StartLineMarkings",
                   reversed ? &startLineMirror : &startLine, std::move(markings), trackLayer, false);
        BuildBrakeZones(scene, track, reversed ? startLineMirror : startLine, line, cumulative, reversed,
                        wallAt);
    }
    if (IsControlTutorialTrack(track.name)) PlaceControlTutorialZones(scene, startLine, track, line, wallAt);
    BuildSlowZones(scene, track, line, cumulative, wallAt);
    BuildTyreBarriers(scene, track, line, cumulative, wallAt);

    SceneObject& checkpoints = scene.CreateObject("Checkpoints");
    int timed = 0, traps = 0;
    for (const TrackGate& gate : track.gates) {
        const Frame f = FrameAtDistance(line, cumulative, gate.at * cumulative.back());
        char name[48];
        if (gate.speedTrap) {
            std::snprintf(name, sizeof name, "SpeedTrap_%d", traps++);
        } else {
            std::snprintf(name, sizeof name, "%s%d", game::Checkpoint::TIME_CHECKPOINT_PREFIX, timed++);
        }
        SceneObject& object = scene.CreateObject(name, &checkpoints);
        object.GetTransform().localPosition = f.position;
        object.GetTransform().localRotation = FacingAlong(f.forward);
        AddTrigger(object, wallAt * 2.0f);
        auto& checkpoint = object.AddComponent<game::Checkpoint>();
        checkpoint.checkpointType = gate.speedTrap ? game::Checkpoint::CheckpointType::Speedtrap
                                                   : game::Checkpoint::CheckpointType::TimeCheckpoint;
        checkpoint.timeToAdd = gate.timeToAdd;
        // The gantry is a child without a collider, so it never counts as the gate itself.
        MeshObject(scene, "Gantry", &object,
                   GantryMesh(wallAt * 2.0f, gate.speedTrap ? SPEED_TRAP_ORANGE : CHECKPOINT_BLUE),
                   sceneryLayer, false);
        GateLamps(scene, object, wallAt * 2.0f, f.forward, forceMirror, sceneryLayer);
    }

    game::RaceManager& race = BuildRaceController(scene, wallAt, path, pathMirror, spawn, spawnMirror,
                                                  checkpoints, startLine, startLineMirror, forceMirror);
    race.initialCheckpointTime =
        std::max(race.initialCheckpointTime, StartingCheckpointTime(track, cumulative.back()));
    BuildWeather(scene, track);
    BuildRaceScreen(scene);
    BuildPowerBoostOffer(scene);
    // No advert interrupts the race itself.
    scene.CreateObject("AdvertHold").AddComponent<game::RaceAdvertHold>();
    // The results pop-up, hidden until the race ends for the player.
    BuildResultsScreen(scene);
}

}  // namespace content
