/*
 * Turns the track's lap fractions and metre distances into scene objects that a race runs on: path
 * nodes, spawn points, trigger boxes and gates. A builder asks FrameAtDistance for a position and
 * heading on the centre line, gives them to an object, then hangs a collider or game component on
 * it, while the painted meshes come from the geometry helpers. BuildRoutes makes path, grid and
 * brake zones once per driving direction, whereas the finish line, slow zones and gates exist once
 * for both. BuildRaceController takes the containers from BuildRoutes and BuildCheckpoints, so
 * these two have to run before it.
 */
#include "content/track_race_wiring.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/track_centre_line.h"
#include "content/track_file.h"
#include "content/track_geometry.h"
#include "engine/layers.h"
#include "engine/mesh.h"
#include "engine/physics/box_collider.h"
#include "engine/scene.h"
#include "game/race/checkpoint.h"
#include "game/race/qte_areas.h"
#include "game/race/waypoint_circuit.h"
#include "game/scenery/other_animations.h"
#include "game/scenery/screens_manager.h"
#include "game/vehicle/reduce_area.h"

namespace content {

using engine::Color;
using engine::Mesh;
using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

namespace {

constexpr float NODE_Y = 0.5f;      // path nodes float a little above the road
constexpr float GATE_DEPTH = 3.0f;  // metres along the road of a trigger gate
constexpr float GATE_HEIGHT = 5.0f;
// Brake zones: the trigger sits this far before the corner's middle, metres, with painted bars on the
// road ahead of it.
constexpr float BRAKE_ZONE_LEAD = 45.0f;

const Color CHECKPOINT_BLUE{0.15f, 0.45f, 0.95f, 1.0f};
const Color SPEED_TRAP_ORANGE{1.0f, 0.55f, 0.1f, 1.0f};
const Color LAMP_AMBER{1.0f, 0.85f, 0.2f, 1.0f};

// The box is measured in the object's own frame, x across the road and z along it, so the object
// must face along the road. Lifting the centre by half the height stands the box on the object's
// origin; it reaches 1.5 m before and behind it.
void AddTrigger(SceneObject& object, float width) {
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.SetSize(Vector3{width, GATE_HEIGHT, GATE_DEPTH});
    box.SetCenter(Vector3{0.0f, GATE_HEIGHT * 0.5f, 0.0f});
    box.SetTrigger(true);
    object.SetLayer(engine::Layers::IgnoreRaycast);
}

// Amber lamps on the gantry's banner, on the face the cars come up to, each double-blinking on its own
// beat. The face is the mirrored one on a mirrored track, whether the scene or the stage mirrors it.
void GateLamps(engine::Scene& scene, SceneObject& gate, float span, Vector3 forward, bool mirrored,
               int sceneryLayer) {
    constexpr float LAMP_SIZE = 0.45f;    // metres
    // The banner is 0.3 m deep, so its near face is at -0.15; a lamp 0.1 m deep centred at -0.2
    // ends exactly there.
    constexpr float BANNER_FACE = -0.2f;  // metres along the gate, just before the banner's near face
    const float gateYaw = std::atan2(forward.x, forward.z) * engine::Mathf::Rad2Deg;
    SceneObject& lamps = scene.CreateObject("Lamps", &gate);
    // Half a turn carries the lamps from z -0.2 to +0.2, the banner's other face. The two x
    // positions are symmetric, so they merely swap ends.
    lamps.GetTransform().localRotation = Quaternion::Euler(0.0f, mirrored ? 180.0f : 0.0f, 0.0f);
    // atan2 of x over z gives 0 degrees for a gate facing +z and 90 for +x, so the value set here
    // is 180 or 270 for those.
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

// Lays evenly spaced nodes round the closed lap, numbered in driving order from the start line.
void BuildPath(engine::Scene& scene, SceneObject& container, const std::vector<Vector3>& line,
               const std::vector<float>& cumulative, float spacing, bool reversed) {
    const float length = cumulative.back();
    // The spacing is only a target: a whole number of steps must fill the lap, or the gap from the
    // last node back to the first would differ. A 1000 m lap at 30 m gives 33 nodes about 30.3 m
    // apart.
    const int count = std::max(4, static_cast<int>(std::round(length / spacing)));
    const float step = length / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        // The reversed path starts at the same point and counts down through negative distances,
        // so it relies on FrameAtDistance wrapping them round the lap.
        const float d = reversed ? -step * static_cast<float>(i) : step * static_cast<float>(i);
        const TrackFrame f = FrameAtDistance(line, cumulative, d);
        char name[32];
        std::snprintf(name, sizeof name, "Node_%03d", i);
        SceneObject& node = scene.CreateObject(name, &container);
        node.GetTransform().localPosition = f.position + Vector3{0.0f, NODE_Y, 0.0f};
        node.GetTransform().localRotation = FacingAlong(reversed ? f.forward * -1.0f : f.forward);
    }
    // Added last, when the container already holds its nodes in order.
    container.AddComponent<game::WaypointCircuit>();
}

void BuildGrid(engine::Scene& scene, SceneObject& container, Mesh& markings, const TrackDefinition& track,
               const std::vector<Vector3>& line, const std::vector<float>& cumulative, bool reversed) {
    for (int slot = 0; slot < track.gridSlots; ++slot) {
        const int row = slot / 2;
        // Two slots share a row, the odd one half a row further back. With a first row at 8 m and
        // a spacing of 8 m, slots 0 to 3 stand 8, 12, 16 and 20 m behind the line.
        const float back = track.gridFirstRowBack + track.gridRowSpacing * static_cast<float>(row) +
                           (slot % 2 == 1 ? track.gridRowSpacing * 0.5f : 0.0f);  // staggered rows
        TrackFrame f = FrameAtDistance(line, cumulative, reversed ? back : -back);
        // Flipping both axes is a half turn, so even slots stay on the driver's left in either
        // direction and the slot's front bar is painted at the car's nose.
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
        // Uses the frame at road level; only the spawn point above is raised by 1 m.
        AddSlotMarking(markings, f);
    }
}

void BuildBrakeZones(engine::Scene& scene, const TrackDefinition& track, SceneObject& container,
                     const std::vector<Vector3>& line, const std::vector<float>& cumulative, bool reversed,
                     float wallAt) {
    const int trackLayer = engine::Layers::NameToLayer("Track");
    int index = 0;
    for (const TrackBrakeZone& zone : track.brakeZones) {
        const float corner = zone.corner * cumulative.back();
        // A reversed car reaches the corner from larger distances. A corner at 0.25 of a 2000 m
        // lap lies at 500 m, so the trigger stands at 455 m, or at 545 m when reversed.
        TrackFrame f =
            FrameAtDistance(line, cumulative, reversed ? corner + BRAKE_ZONE_LEAD : corner - BRAKE_ZONE_LEAD);
        if (reversed) f.forward = f.forward * -1.0f;
        char name[32];
        std::snprintf(name, sizeof name, "BrakeZone_%d", index++);
        SceneObject& object = scene.CreateObject(name, &container);
        object.GetTransform().localPosition = f.position;
        object.GetTransform().localRotation = FacingAlong(f.forward);
        AddTrigger(object, wallAt * 2.0f);
        object.AddComponent<game::QtEAreas>().timeActive = zone.timeActive;
        // The bars are drawn in the zone's local frame towards +z, so as a child they follow its
        // heading towards the corner.
        MeshObject(scene, "Markings", &object, BrakeZoneMarkings(track.roadWidth), trackLayer, false);
    }
}

}  // namespace

void BuildFinishLine(engine::Scene& scene, const TrackLayout& layout) {
    const TrackFrame start = FrameAt(layout.line, 0);
    SceneObject& finish = scene.CreateObject("FinishLine");
    finish.tag = "FinishLine";
    finish.GetTransform().localPosition = start.position;
    finish.GetTransform().localRotation = FacingAlong(start.forward);
    AddTrigger(finish, layout.wallAt * 2.0f);
}

TrackRoutes BuildRoutes(engine::Scene& scene, const TrackLayout& layout) {
    const TrackDefinition& track = layout.track;
    const std::vector<Vector3>& line = layout.line;
    const std::vector<float>& cumulative = layout.cumulative;
    const int trackLayer = engine::Layers::NameToLayer("Track");
    SceneObject& path = scene.CreateObject("Path");
    BuildPath(scene, path, line, cumulative, track.nodeSpacing, false);
    SceneObject& pathMirror = scene.CreateObject("PathMirror");
    BuildPath(scene, pathMirror, line, cumulative, track.nodeSpacing, true);

    SceneObject& spawn = scene.CreateObject("SpawnPoints");
    SceneObject& spawnMirror = scene.CreateObject("SpawnPointsMirror");
    SceneObject& startLine = scene.CreateObject("StartLine");
    SceneObject& startLineMirror = scene.CreateObject("StartLineMirror");
    const TrackFrame start = FrameAt(line, 0);
    // Each direction gets its own chequer and slot outlines in one mesh. The chequer reaches
    // equally far to both sides of the line, so its frame needs no turning.
    for (const bool reversed : {false, true}) {
        Mesh markings;
        TrackFrame chequer = start;
        AddChequer(markings, chequer, track.roadWidth);
        BuildGrid(scene, reversed ? spawnMirror : spawn, markings, track, line, cumulative, reversed);
        // BuildGrid must come first: it appends the slot outlines to the mesh that is moved away
        // here.
        MeshObject(scene, reversed ? "StartLineMarkingsMirror" : "StartLineMarkings",
                   reversed ? &startLineMirror : &startLine, std::move(markings), trackLayer, false);
        BuildBrakeZones(scene, track, reversed ? startLineMirror : startLine, line, cumulative, reversed,
                        layout.wallAt);
    }
    // Filled by position: all six are pointers to SceneObject, so a swapped pair would still
    // compile.
    return {&path, &pathMirror, &spawn, &spawnMirror, &startLine, &startLineMirror};
}

// Yellow bars across the road every few metres over the zone, and one trigger over its whole length.
void BuildSlowZones(engine::Scene& scene, const TrackLayout& layout) {
    const int trackLayer = engine::Layers::NameToLayer("Track");
    const float lap = layout.cumulative.back();
    SceneObject& container = scene.CreateObject("SlowZones");
    int index = 0;
    for (const TrackSlowZone& zone : layout.track.slowZones) {
        // Zone ends are shares of the lap: 0.4 to 0.45 of 2000 m gives 800 to 900 m, a box 100 m
        // long centred at 850 m.
        const float from = zone.from * lap, to = zone.to * lap;
        Mesh bars = SlowZoneBars(layout.line, layout.cumulative, from, to, layout.track.roadWidth);
        const TrackFrame middle = FrameAtDistance(layout.line, layout.cumulative, (from + to) * 0.5f);
        char name[32];
        std::snprintf(name, sizeof name, "SlowZone_%d", index++);
        SceneObject& object = scene.CreateObject(name, &container);
        object.GetTransform().localPosition = middle.position;
        object.GetTransform().localRotation = FacingAlong(middle.forward);
        auto& box = object.AddComponent<engine::BoxCollider>();
        // The depth is the zone's own length instead of GATE_DEPTH, which is why AddTrigger isn't
        // used. The box is a single straight block along the heading at the middle, while the bars
        // follow the centre line.
        box.SetSize(Vector3{layout.wallAt * 2.0f, GATE_HEIGHT, to - from});
        box.SetCenter(Vector3{0.0f, GATE_HEIGHT * 0.5f, 0.0f});
        box.SetTrigger(true);
        object.SetLayer(engine::Layers::IgnoreRaycast);
        object.AddComponent<game::ReduceArea>().percentage = zone.percentage;
        // These bars are already in the centre line's coordinates, so they hang under the unmoved
        // container; under the zone object its position and rotation would be applied on top.
        MeshObject(scene, "Markings", &container, std::move(bars), trackLayer, false);
    }
}

SceneObject& BuildCheckpoints(engine::Scene& scene, const TrackLayout& layout, bool forceMirror) {
    const int sceneryLayer = engine::Layers::NameToLayer("Scenery");
    const float wallAt = layout.wallAt;
    SceneObject& checkpoints = scene.CreateObject("Checkpoints");
    // Separate counters keep the numbering of each kind free of gaps: timed, trap, timed become
    // timed 0, trap 0, timed 1.
    int timed = 0, traps = 0;
    for (const TrackGate& gate : layout.track.gates) {
        const TrackFrame f =
            FrameAtDistance(layout.line, layout.cumulative, gate.at * layout.cumulative.back());
        char name[48];
        if (gate.speedTrap) {
            std::snprintf(name, sizeof name, "SpeedTrap_%d", traps++);
        } else {
            // The prefix comes from Checkpoint itself, so the names made here stay in step with
            // that constant.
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
        // Mirroring affects only the lamps here; the gate keeps the centre line's forward heading
        // either way.
        GateLamps(scene, object, wallAt * 2.0f, f.forward, forceMirror, sceneryLayer);
    }
    // The controller stores this container's address, so the object has to outlive the race
    // manager's use of it.
    return checkpoints;
}

}  // namespace content
