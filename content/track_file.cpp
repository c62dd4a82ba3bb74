/*
 * Turns a track's JSON description into a TrackDefinition and refuses it as a whole when a value
 * is beyond what the builder can take. LoadTrack checks the name and fetches the description;
 * ParseTrack then runs the section readers, several of which share one TrackReader that remembers
 * a refusal. Sizes, points and overlong lists refuse the track, while zones, weathers and unknown
 * gate types are clamped or skipped. The definition is filled in as reading goes on, so after a
 * refusal it is partly changed and must be thrown away, as LoadTrack does.
 */
#include "content/track_file.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/file_io.h"
#include "engine/log.h"
#include "engine/object_template.h"
#include "engine/resources.h"

namespace content {

using engine::Vector2;
using nlohmann::json;

namespace {

// What the builder can make in a bounded time and memory: the road mesh takes a sample every 2 m of the
// lap, the ground a cell every 40 m of the layout's bounds, so lengths and coordinates bound both.
constexpr std::size_t MIN_CONTROL_POINTS = 4;
constexpr std::size_t MAX_CONTROL_POINTS = 500;
// Points can span at most 10 km each way, which is 250 ground cells of 40 m to a side.
constexpr float MAX_COORDINATE = 5000.0f;  // metres from the origin, either axis
constexpr float MIN_POINT_SPACING = 1.0f;  // metres between neighbouring control points
constexpr float MIN_LAP_LENGTH = 200.0f;   // metres, round the control points
// At a sample every 2 m, the longest lap makes about 10,000 road samples.
constexpr float MAX_LAP_LENGTH = 20000.0f;
constexpr int MAX_GRID_SLOTS = 32;  // the biggest field a track can start
constexpr std::size_t MAX_GATES = 64;
constexpr std::size_t MAX_PROPS = 500;
constexpr std::size_t MAX_PADS = 200;
constexpr float MAX_PROP_SIZE = 200.0f;     // metres, each side
constexpr float MAX_GATE_SECONDS = 600.0f;  // time a checkpoint may add

// Reads one track file, remembering the first field that refuses it.
class TrackReader {
public:
    explicit TrackReader(std::string file) : file_(std::move(file)) {}

    bool Ok() const { return ok_; }

    // Only the first refusal is logged, and `ok_` never turns true again. Callers may therefore
    // read on after a failure without flooding the log or losing the result.
    void Refuse(std::string_view field, std::string_view why) {
        if (ok_) engine::Log::Error("Track file '{}': {} {}; the track is left out", file_, field, why);
        ok_ = false;
    }

    // A number kept when absent or mistyped (with a log line), refused outside [lo, hi].
    template <class T>
    T Ranged(const json& j, std::string_view key, std::string_view field, T value, T lo, T hi) {
        if constexpr (std::is_integral_v<T>)
            value = engine::Templates::ReadInt(j, key, value);
        else
            value = engine::Templates::ReadFloat(j, key, value);
        // The default is tested like a value from the file. A refused value is still returned, so
        // nothing may be built from it before Ok() has been asked.
        if (value < lo || value > hi)
            Refuse(field, "is " + std::to_string(value) + ", outside " + std::to_string(lo) + " to " +
                              std::to_string(hi));
        return value;
    }

    // [x, z] within the layout's bounds; `fallback` when absent (null) and optional.
    Vector2 Point(const json& j, std::string_view field, Vector2 fallback, bool optional = true) {
        // Member gives null for an absent key, which is how a missing point arrives here. Control
        // points pass `optional` as false, so a null among them is refused.
        if (j.is_null() && optional) return fallback;
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) {
            Refuse(field, "is not a pair of numbers [x, z]");
            return fallback;
        }
        const Vector2 p{j[0].get<float>(), j[1].get<float>()};
        // The test is negated so that a NaN, which fails every comparison, is refused too. The y
        // of a Vector2 carries the track's z.
        if (!(std::fabs(p.x) <= MAX_COORDINATE && std::fabs(p.y) <= MAX_COORDINATE))
            Refuse(field,
                   "lies beyond " + std::to_string(static_cast<int>(MAX_COORDINATE)) + " m of the origin");
        return p;
    }

    // An array of at most `most` objects; each entry is handed to `read`.
    template <class Read>
    void Entries(const json& j, const char* key, std::size_t most, Read read) {
        // A missing key means no entries and is no fault; a key that holds something other than a
        // list refuses the track.
        const auto it = j.find(key);
        if (it == j.end()) return;
        if (!it->is_array()) return Refuse(key, "is not a list");
        if (it->size() > most)
            return Refuse(key, "has " + std::to_string(it->size()) + " entries, at most " +
                                   std::to_string(most) + " fit");
        // Testing `ok_` here stops the loop after the first entry that refuses, so `read` is not
        // called for the rest.
        for (std::size_t i = 0; i < it->size() && ok_; ++i) {
            const std::string field = std::string(key) + "[" + std::to_string(i) + "]";
            if (!(*it)[i].is_object()) return Refuse(field, "is not an object");
            read((*it)[i], field);
        }
    }

private:
    std::string file_;
    bool ok_ = true;
};

// Returns a copy, or null when the key is absent or `j` is not an object, so callers can test the
// type without looking the key up first.
json Member(const json& j, const char* key) { return j.is_object() ? j.value(key, json()) : json(); }

// The centre line is the one part with no default: a missing list arrives as null and refuses the
// track. The old points are dropped first, so none of them mix with the new ones.
void ReadCentreLine(const json& j, TrackReader& reader, std::vector<Vector2>& points) {
    points.clear();
    const json list = Member(j, "controlPoints");
    if (!list.is_array() || list.size() < MIN_CONTROL_POINTS || list.size() > MAX_CONTROL_POINTS)
        return reader.Refuse("controlPoints", "needs " + std::to_string(MIN_CONTROL_POINTS) + " to " +
                                                  std::to_string(MAX_CONTROL_POINTS) + " points [x, z]");
    for (std::size_t i = 0; i < list.size() && reader.Ok(); ++i)
        points.push_back(reader.Point(list[i], "controlPoints[" + std::to_string(i) + "]", {}, false));
    if (!reader.Ok()) return;
    float lap = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The index wraps, so the stretch from the last point back to the first is measured as
        // well. Repeating the first point at the end of the list gives a gap of 0 there and is
        // refused.
        const Vector2 a = points[i], b = points[(i + 1) % points.size()];
        const float gap = std::hypot(b.x - a.x, b.y - a.y);
        // Repeated points leave the curve without a direction there, and the lap without a length.
        if (gap < MIN_POINT_SPACING)
            return reader.Refuse("controlPoints[" + std::to_string((i + 1) % points.size()) + "]",
                                 "is within 1 m of the point before it");
        lap += gap;
    }
    // The length is that of the straight lines between control points, not of the curve through
    // them. A square with sides of 50 m makes exactly 200 m and passes.
    if (lap < MIN_LAP_LENGTH || lap > MAX_LAP_LENGTH)
        reader.Refuse("controlPoints", "make a lap of " + std::to_string(static_cast<int>(lap)) +
                                           " m; a lap is 200 m to 20 km");
}

void ReadGrid(const json& j, TrackReader& reader, TrackDefinition& out) {
    const json grid = Member(j, "grid");
    if (!grid.is_object()) return;
    // Slots must be read first, as they are both the default and the upper limit of the timed
    // slots. With 8 slots, absent `timedSlots` becomes 8, and 10 refuses the track.
    out.gridSlots = reader.Ranged(grid, "slots", "grid.slots", out.gridSlots, 1, MAX_GRID_SLOTS);
    out.gridTimedSlots =
        reader.Ranged(grid, "timedSlots", "grid.timedSlots", out.gridSlots, 1, out.gridSlots);
    out.gridFirstRowBack =
        reader.Ranged(grid, "firstRowBack", "grid.firstRowBack", out.gridFirstRowBack, 0.0f, 50.0f);
    out.gridRowSpacing =
        reader.Ranged(grid, "rowSpacing", "grid.rowSpacing", out.gridRowSpacing, 2.0f, 50.0f);
    out.gridColumnOffset =
        reader.Ranged(grid, "columnOffset", "grid.columnOffset", out.gridColumnOffset, 0.0f, 20.0f);
}

void ReadGates(const json& j, TrackReader& reader, TrackDefinition& out) {
    using engine::Templates::ReadString;
    out.gates.clear();
    reader.Entries(j, "gates", MAX_GATES, [&](const json& g, const std::string& field) {
        TrackGate gate;
        const std::string type = ReadString(g, "type", "TimeCheckpoint");
        // An unknown type drops this gate alone, so the other gates keep their order but move up
        // in the list.
        if (type != "TimeCheckpoint" && type != "Speedtrap") {
            engine::Log::Warning("Track '{}': gate type '{}' is unknown; skipped", out.name, type);
            return;
        }
        gate.speedTrap = type == "Speedtrap";
        // Wrapped and not refused, since the lap is closed: 1.25 means 0.25, and 1.0 is the start
        // line again.
        gate.at = engine::Mathf::Repeat(engine::Templates::ReadFloat(g, "at", 0.5f), 1.0f);
        gate.timeToAdd =
            reader.Ranged(g, "timeToAdd", field + ".timeToAdd", gate.timeToAdd, 0.0f, MAX_GATE_SECONDS);
        out.gates.push_back(gate);
    });
}

void ReadScenery(const json& j, TrackReader& reader, TrackDefinition& out) {
    using engine::Templates::ReadColor;
    out.props.clear();
    reader.Entries(j, "props", MAX_PROPS, [&](const json& p, const std::string& field) {
        TrackProp prop;
        const Vector2 at = reader.Point(Member(p, "at"), field + ".at", {0.0f, 0.0f});
        // The file gives [x, z], so the pair's second number goes to z and the height is 0.
        prop.position = {at.x, 0.0f, at.y};
        prop.size = engine::Templates::ReadVector3(p, "size", prop.size);
        // ReadVector3 is given no limits, so they are checked here. The negation refuses a NaN
        // along with sizes of zero or less.
        if (!(prop.size.x > 0.0f && prop.size.y > 0.0f && prop.size.z > 0.0f &&
              prop.size.x <= MAX_PROP_SIZE && prop.size.y <= MAX_PROP_SIZE && prop.size.z <= MAX_PROP_SIZE))
            reader.Refuse(field + ".size", "must be above 0 and at most 200 m each way");
        prop.yaw = engine::Mathf::Repeat(engine::Templates::ReadFloat(p, "yaw", 0.0f), 360.0f);
        prop.color = ReadColor(p, "color", prop.color);
        out.props.push_back(prop);
    });
    out.pads.clear();
    reader.Entries(j, "pads", MAX_PADS, [&](const json& p, const std::string& field) {
        TrackPad pad;
        pad.min = reader.Point(Member(p, "min"), field + ".min", {0.0f, 0.0f});
        pad.max = reader.Point(Member(p, "max"), field + ".max", {0.0f, 0.0f});
        pad.color = ReadColor(p, "color", pad.color);
        out.pads.push_back(pad);
    });
    out.trees = reader.Ranged(j, "trees", "trees", out.trees, 0, 2000);
}

// Brake and slow zones and the weathers a race may bring.
void ReadZones(const json& j, TrackDefinition& out) {
    using engine::Templates::ReadFloat;
    out.brakeZones.clear();
    // There is no reader here, so a value that is not a list leaves the track without brake zones
    // and does not refuse it. A negative `timeActive` becomes 0.
    if (auto it = j.find("brakeZones"); it != j.end() && it->is_array())
        for (const json& z : *it)
            out.brakeZones.push_back({engine::Mathf::Repeat(ReadFloat(z, "corner", 0.5f), 1.0f),
                                      std::max(0.0f, ReadFloat(z, "timeActive", 1.0f))});
    out.slowZones.clear();
    if (auto it = j.find("slowZones"); it != j.end() && it->is_array()) {
        for (const json& z : *it) {
            // Clamped and not wrapped, because `to` may be 1.0, the end of the lap; wrapping would
            // make it 0 and turn the zone round.
            TrackSlowZone zone{std::clamp(ReadFloat(z, "from", 0.0f), 0.0f, 1.0f),
                               std::clamp(ReadFloat(z, "to", 0.0f), 0.0f, 1.0f),
                               ReadFloat(z, "percentage", 20.0f)};
            // A zone cannot cross the start line: from 0.9 to 0.1 is skipped and has to be written
            // as two. A zone with neither end given is 0 to 0 and is skipped too.
            if (zone.to <= zone.from) {
                engine::Log::Warning("Track '{}': a slow zone ends before it starts; skipped", out.name);
                continue;
            }
            out.slowZones.push_back(zone);
        }
    }
    out.weatherProbability =
        std::clamp(engine::Templates::ReadInt(j, "weatherProbability", out.weatherProbability), 0, 100);
    // Unlike the zones, the weathers are cleared only when the file has a list. Without one the
    // definition keeps those it came with, and an empty list leaves none. Entries that are not
    // strings are passed over.
    if (auto it = j.find("weathers"); it != j.end() && it->is_array()) {
        out.weathers.clear();
        for (const json& w : *it)
            if (w.is_string()) out.weathers.push_back(w.get<std::string>());
    }
}

// Each colour is passed in as its own default, so a file need only name those it changes.
void ReadColours(const json& j, TrackDefinition& out) {
    using engine::Templates::ReadColor;
    out.groundColor = ReadColor(j, "groundColor", out.groundColor);
    out.roadColor = ReadColor(j, "roadColor", out.roadColor);
    out.wallColor = ReadColor(j, "wallColor", out.wallColor);
    out.skyTop = ReadColor(j, "skyTop", out.skyTop);
    out.skyHorizon = ReadColor(j, "skyHorizon", out.skyHorizon);
    out.fogColor = ReadColor(j, "fogColor", out.fogColor);
    out.treeColor = ReadColor(j, "treeColor", out.treeColor);
}

}  // namespace

bool ParseTrack(const json& j, TrackDefinition& out) {
    // The log name is fixed here from the name the caller set, before the file's own "name" can
    // replace it, so refusals point to the file that was loaded.
    TrackReader reader("Tracks/" + (out.name.empty() ? std::string("(unnamed)") : out.name) + ".json");
    if (!j.is_object()) {
        reader.Refuse("the description", "is not an object");
        return false;
    }
    // Read before the sections, because the warnings for gates and slow zones print it.
    out.name = engine::Templates::ReadString(j, "name", out.name);
    ReadCentreLine(j, reader, out.controlPoints);
    out.roadWidth = reader.Ranged(j, "roadWidth", "roadWidth", out.roadWidth, 6.0f, 40.0f);
    out.kerbWidth = reader.Ranged(j, "kerbWidth", "kerbWidth", out.kerbWidth, 0.0f, 5.0f);
    out.wallOffset = reader.Ranged(j, "wallOffset", "wallOffset", out.wallOffset, 1.0f, 30.0f);
    out.wallHeight = reader.Ranged(j, "wallHeight", "wallHeight", out.wallHeight, 0.3f, 10.0f);
    out.nodeSpacing = reader.Ranged(j, "nodeSpacing", "nodeSpacing", out.nodeSpacing, 10.0f, 60.0f);
    ReadGrid(j, reader, out);
    ReadGates(j, reader, out);
    ReadZones(j, out);
    // Read as an int and then converted, so a negative seed is allowed: -1 becomes 4294967295.
    out.seed = static_cast<std::uint32_t>(engine::Templates::ReadInt(j, "seed", static_cast<int>(out.seed)));
    ReadScenery(j, reader, out);
    ReadColours(j, out);
    // Not checked against the known dressings here; DressTrack warns about a name it does not
    // know.
    out.dressing = engine::Templates::ReadString(j, "dressing", out.dressing);
    return reader.Ok();
}

std::optional<TrackDefinition> LoadTrack(const std::string& name) {
    // The name becomes part of a resource path below, so it is checked before anything is loaded.
    if (!engine::FileIo::IsPlainName(name)) {
        engine::Log::Error("Track name '{}' is not a plain name", name);
        return std::nullopt;
    }
    auto description = engine::Resources::LoadJson("Tracks/" + name);
    if (!description) return std::nullopt;
    TrackDefinition track;
    // Set before parsing, so a file without a "name" is called after the name it was loaded by.
    track.name = name;
    if (!ParseTrack(*description, track)) return std::nullopt;
    return track;
}

}  // namespace content
