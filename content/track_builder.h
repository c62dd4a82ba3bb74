#pragma once
// The track scene builder: turns a track file (resources/Tracks/<Name>.json) into a race scene.
//
// A track file gives the centre line as control points (x, z) of a closed uniform Catmull-Rom curve in
// driving order, the start line at the first point; the road width, walls, kerbs; the spacing of the
// path nodes; the starting grid; timed checkpoints and speed traps as shares of the lap; brake zones
// before sharp corners and slow zones on straights; the weathers a race may bring; colours, trees and
// simple props. Every track races both ways: the mirrored variant drives the same road the other
// way round on its own path ("PathMirror") and grid ("SpawnPointsMirror"), switched by MirrorSetter.
//
// The scene gets: "Path" (WaypointCircuit and nodes), "SpawnPoints", "Checkpoints" (children named
// "Checkpoint(TimeCheckpoint)_N" and "SpeedTrap_N"), brake zones ("BrakeZone_N", under the start-line
// containers, as they belong to one driving direction), slow zones ("SlowZone_N"), the weather
// ("Weather"), a trigger "FinishLine" tagged "FinishLine", the
// road tagged "Track" on layer "Track", walls on "Boundaries", ground, kerbs, a chequered start line,
// trees and props as MeshRenderer meshes, and the race controller with its collaborators.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {
class Scene;
}

namespace content {

struct TrackGate {
    bool speedTrap = false;
    float at = 0.0f;          // share of the lap from the start line, 0..1 (in the normal direction)
    float timeToAdd = 10.0f;  // seconds, timed checkpoints only
};

// A brake zone before a corner: the window opens this many metres before the corner's middle, in
// whichever direction the track is raced.
struct TrackBrakeZone {
    float corner = 0.0f;      // share of the lap at the middle of the corner (in the normal direction)
    float timeActive = 1.0f;  // seconds of the brake window
};

// A slow zone over a stretch of straight road, the same in both directions.
struct TrackSlowZone {
    float from = 0.0f, to = 0.0f;  // shares of the lap
    float percentage = 20.0f;      // speed cut, percent of each car's top speed
};

struct TrackProp {
    engine::Vector3 position;  // centre of the base
    engine::Vector3 size{4.0f, 4.0f, 4.0f};
    float yaw = 0.0f;  // degrees
    engine::Color color{0.7f, 0.7f, 0.7f, 1.0f};
};

struct TrackPad {  // a flat coloured area on the ground: water, sand, apron
    engine::Vector2 min, max;
    engine::Color color{0.2f, 0.45f, 0.75f, 1.0f};
};

struct TrackDefinition {
    std::string name;
    std::vector<engine::Vector2> controlPoints;
    float roadWidth = 12.0f;  // metres, kerb to kerb
    float kerbWidth = 1.2f;
    float wallOffset = 4.0f;  // metres from the road edge to the wall
    float wallHeight = 1.2f;
    float nodeSpacing = 25.0f;  // metres between path nodes
    int gridSlots = 10;
    // Slots the starting checkpoint time is reckoned from (the back of a stage's field); a track with a
    // longer grid for big command-line races keeps the time its stages were tuned with.
    int gridTimedSlots = 10;
    float gridFirstRowBack = 8.0f;
    float gridRowSpacing = 8.0f;
    float gridColumnOffset = 3.0f;
    std::vector<TrackGate> gates;
    std::vector<TrackBrakeZone> brakeZones;
    std::vector<TrackSlowZone> slowZones;
    // Percent chance of weather in a race, and the weathers it may bring ("Rain", "Snow").
    int weatherProbability = 30;
    std::vector<std::string> weathers{"Rain", "Snow"};
    int trees = 80;
    std::uint32_t seed = 1;
    std::vector<TrackProp> props;
    std::vector<TrackPad> pads;
    engine::Color groundColor{0.36f, 0.62f, 0.29f, 1.0f};
    engine::Color roadColor{0.32f, 0.33f, 0.35f, 1.0f};
    engine::Color wallColor{0.85f, 0.86f, 0.88f, 1.0f};
    engine::Color skyTop{0.33f, 0.56f, 0.88f, 1.0f};
    engine::Color skyHorizon{0.80f, 0.89f, 0.97f, 1.0f};
    engine::Color fogColor{0.80f, 0.87f, 0.94f, 1.0f};
    engine::Color treeColor{0.18f, 0.45f, 0.2f, 1.0f};
    // The place's own scenery around the road: "harbour", "canyon", "forest", "airfield" or none.
    std::string dressing;
};

// Reads a track description; bad or missing fields keep their defaults with a log line. False (and a log
// line) when the file has no usable centre line.
bool ParseTrack(const nlohmann::json& json, TrackDefinition& out);
// resources/Tracks/<name>.json; the name must be plain.
std::optional<TrackDefinition> LoadTrack(const std::string& name);

// The centre line sampled about every `spacing` metres along its length, closed (the first point is not
// repeated), starting at the start line.
std::vector<engine::Vector3> SampleCentreLine(const TrackDefinition& track, float spacing);
float CentreLineLength(const std::vector<engine::Vector3>& line);

// Builds the whole race scene. `forceMirror` makes the scene race the mirrored way whatever the stage.
void BuildTrackScene(engine::Scene& scene, const TrackDefinition& track, bool forceMirror);

}  // namespace content
