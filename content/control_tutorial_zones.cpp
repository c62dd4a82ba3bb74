#include "content/control_tutorial_zones.h"

#include <cmath>
#include <cstdio>

#include "content/track_file.h"
#include "engine/layers.h"
#include "engine/physics/box_collider.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "game/localisation/sentence_id.h"
#include "game/progression/gui_manager.h"
#include "game/progression/stage_info.h"
#include "game/race/new_control_trigger.h"

namespace content {

namespace {

using engine::Vector3;
namespace Id = game::SentenceId;

constexpr float FIRST_HINT_AT = 60.0f;      // metres after the start line: the whole grid has rolled off
constexpr float BEND_SEARCH_FROM = 110.0f;  // metres: past the first hint
constexpr float BEND_WINDOW = 40.0f;        // metres of road over which a bend is measured
constexpr float REAL_BEND = 30.0f;          // degrees of turn over the window that make a real bend
constexpr float BEND_LEAD = 15.0f;          // metres before the bend's start: time to read, then turn
constexpr float BRAKE_ZONE_LEAD = 45.0f;    // where the track builder opens the brake window before a corner
constexpr float BRAKE_HINT_LEAD = 30.0f;    // metres before that window: the hint, then the bars
constexpr float MIN_SPACING = 40.0f;        // metres between two zones, so no hint hides the next
constexpr float ZONE_HEIGHT = 5.0f;
constexpr float ZONE_DEPTH = 3.0f;

// Distances along the line, point by point, and the lap's length.
struct Road {
    const std::vector<Vector3>& line;
    std::vector<float> at;
    float length = 0.0f;

    explicit Road(const std::vector<Vector3>& points) : line(points), at(points.size(), 0.0f) {
        for (std::size_t i = 1; i < line.size(); ++i)
            at[i] = at[i - 1] + Vector3::Distance(line[i - 1], line[i]);
        length = at.back() + Vector3::Distance(line.back(), line.front());
    }
    std::size_t Count() const { return line.size(); }
    // The first point at or after `distance` along the lap (wrapped).
    std::size_t IndexAt(float distance) const {
        distance = engine::Mathf::Repeat(distance, length);
        for (std::size_t i = 0; i < at.size(); ++i)
            if (at[i] >= distance) return i;
        return 0;
    }
    Vector3 Forward(std::size_t i) const {
        const std::size_t n = Count();
        Vector3 forward = line[(i + 1) % n] - line[(i + n - 1) % n];
        forward.y = 0.0f;
        return forward.Normalized();
    }
    // Degrees of yaw the road turns from `distance` over the next `window` metres; positive to the right.
    float TurnAhead(float distance, float window) const {
        const Vector3 a = Forward(IndexAt(distance)), b = Forward(IndexAt(distance + window));
        const float from = std::atan2(a.x, a.z) * engine::Mathf::Rad2Deg;
        const float to = std::atan2(b.x, b.z) * engine::Mathf::Rad2Deg;
        return engine::Mathf::DeltaAngle(from, to);
    }
};

struct ZonePlan {
    float at = 0.0f;
    bool steer = true;
    bool bothSides = false;
    bool right = false;
    int sentence = 0;
};

// The first stretch past `from` whose road turns by a real bend; a negative distance when none does.
float FirstBend(const Road& road, float from) {
    constexpr float STEP = 2.0f;
    for (float d = from; d < road.length - BEND_WINDOW; d += STEP)
        if (std::fabs(road.TurnAhead(d, BEND_WINDOW)) >= REAL_BEND) return d;
    return -1.0f;
}

int SteerSentence(bool right) { return right ? Id::CONTROL_HINT_STEER_RIGHT : Id::CONTROL_HINT_STEER_LEFT; }
int BrakeSentence(bool right) { return right ? Id::CONTROL_HINT_BRAKE_RIGHT : Id::CONTROL_HINT_BRAKE_LEFT; }

std::vector<ZonePlan> PlanZones(const TrackDefinition& track, const Road& road) {
    std::vector<ZonePlan> plan;
    auto add = [&plan](ZonePlan zone) {
        if (plan.empty() || zone.at >= plan.back().at + MIN_SPACING) plan.push_back(zone);
    };
    add({FIRST_HINT_AT, true, true, false, Id::CONTROL_HINT_STEER_BOTH});
    if (const float bend = FirstBend(road, BEND_SEARCH_FROM); bend >= 0.0f) {
        const bool right = road.TurnAhead(bend, BEND_WINDOW) > 0.0f;
        add({bend - BEND_LEAD, true, false, right, SteerSentence(right)});
    }
    for (std::size_t i = 0; i < track.brakeZones.size() && i < 2; ++i) {
        const float corner = track.brakeZones[i].corner * road.length;
        const float at = corner - BRAKE_ZONE_LEAD - BRAKE_HINT_LEAD;
        const bool right = road.TurnAhead(corner - BEND_WINDOW * 0.5f, BEND_WINDOW) > 0.0f;
        if (i == 0)
            add({at, false, false, right, BrakeSentence(right)});
        else
            add({at, false, true, right, Id::CONTROL_HINT_BRAKE_BOTH});
    }
    return plan;
}

engine::Quaternion FacingAlong(Vector3 forward) {
    return engine::Quaternion::LookRotation(forward, Vector3::Up());
}

void PlaceZone(engine::Scene& scene, engine::SceneObject& container, const Road& road, const ZonePlan& zone,
               int index, bool last, float wallAt) {
    char name[32];
    std::snprintf(name, sizeof name, "ControlZone_%d", index);
    engine::SceneObject& object = scene.CreateObject(name, &container);
    const std::size_t i = road.IndexAt(zone.at);
    object.GetTransform().localPosition = road.line[i];
    object.GetTransform().localRotation = FacingAlong(road.Forward(i));
    object.SetLayer(engine::Layers::IgnoreRaycast);
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.SetSize(Vector3{wallAt * 2.0f, ZONE_HEIGHT, ZONE_DEPTH});
    box.SetCenter(Vector3{0.0f, ZONE_HEIGHT * 0.5f, 0.0f});
    box.SetTrigger(true);
    auto& trigger = object.AddComponent<game::NewControlTrigger>();
    trigger.isSteerTrigger = zone.steer;
    trigger.isBothSides = zone.bothSides;
    trigger.isRight = zone.right;
    trigger.sentIndex = zone.sentence;
    trigger.isLast = last;
}

}  // namespace

bool IsControlTutorialTrack(const std::string& trackName) {
    const auto& stages = game::GuiManager::Stages();
    return !stages.empty() && stages.front() != nullptr && stages.front()->sceneName == trackName;
}

void PlaceControlTutorialZones(engine::Scene& scene, engine::SceneObject& container,
                               const TrackDefinition& track, const std::vector<Vector3>& line, float wallAt) {
    if (line.size() < 3) return;
    const Road road(line);
    const std::vector<ZonePlan> plan = PlanZones(track, road);
    for (std::size_t i = 0; i < plan.size(); ++i)
        PlaceZone(scene, container, road, plan[i], static_cast<int>(i), i + 1 == plan.size(), wallAt);
}

}  // namespace content
