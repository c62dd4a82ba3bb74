#pragma once
// A track file (resources/Tracks/<Name>.json) read into a track definition and checked against what the
// track builder can make. See track_builder.h for what the fields mean to the scene.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"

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

// Reads a track description. Missing or mistyped fields keep their defaults with a log line; a value
// outside what the builder can make (a centre line with too few, too many, repeated or far-off points, a
// lap too short or too long, a width, count or size out of its range, an entry that is not an object)
// refuses the whole track: false, with a log line naming the file (out.name on entry) and the field.
bool ParseTrack(const nlohmann::json& json, TrackDefinition& out);
// resources/Tracks/<name>.json; the name must be plain.
std::optional<TrackDefinition> LoadTrack(const std::string& name);

}  // namespace content
