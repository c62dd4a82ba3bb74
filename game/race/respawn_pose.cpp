#include "game/race/respawn_pose.h"

#include "game/race/waypoint_circuit.h"

namespace game {

namespace {

// Metres between the route points tried when finding the nearest one, over the lap and then close by.
constexpr float SEARCH_STEP = 1.0f;
constexpr float FINE_STEP = 0.02f;
// Two car lengths: a car whose centre is nearer than this to the spot would be touched by the newcomer.
constexpr float CLEARANCE = 8.0f;        // metres
constexpr int MAX_CLEARANCE_STEPS = 12;  // a pack this long is passed, not waited behind

float FlatDistance(engine::Vector3 a, engine::Vector3 b) {
    a.y = 0.0f;
    b.y = 0.0f;
    return engine::Vector3::Distance(a, b);
}

// Distance along the lap of the route point nearest to `near` (over the ground: a car thrown in the air
// still belongs to the stretch of road under it).
float NearestRouteDistance(const WaypointCircuit& circuit, engine::Vector3 near) {
    const float lap = circuit.distances.back();
    auto nearestBetween = [&](float from, float to, float step) {
        float best = from;
        float bestDistance = FlatDistance(circuit.GetRoutePosition(from), near);
        for (float d = from + step; d <= to; d += step) {
            const float distance = FlatDistance(circuit.GetRoutePosition(d), near);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = d;
            }
        }
        return best;
    };
    // The whole lap coarsely, then the metre either side of the best finely.
    const float rough = nearestBetween(0.0f, lap, SEARCH_STEP);
    return nearestBetween(rough - SEARCH_STEP, rough + SEARCH_STEP, FINE_STEP);
}

bool IsClear(engine::Vector3 spot, std::span<const engine::Vector3> others) {
    for (const engine::Vector3& other : others)
        if (FlatDistance(spot, other) < CLEARANCE) return false;
    return true;
}

engine::Quaternion Facing(engine::Vector3 direction) {
    direction.y = 0.0f;
    if (direction.SqrMagnitude() < 1e-6f) return engine::Quaternion::Identity();
    return engine::Quaternion::LookRotation(direction.Normalized());
}

}  // namespace

RespawnPose FindRespawnPose(const WaypointCircuit& circuit, engine::Vector3 near,
                            std::span<const engine::Vector3> others) {
    float along = NearestRouteDistance(circuit, near);
    RoutePoint point = circuit.GetRoutePoint(along);
    for (int step = 0; step < MAX_CLEARANCE_STEPS && !IsClear(point.position, others); ++step) {
        along += CLEARANCE;
        point = circuit.GetRoutePoint(along);
    }
    return {point.position, Facing(point.direction)};
}

}  // namespace game
