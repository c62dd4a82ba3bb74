#include "game/race/respawn_pose.h"

#include "game/race/waypoint_circuit.h"

namespace game {

namespace {

constexpr float SEARCH_STEP = 1.0f;  // metres between the route points tried when finding the nearest
// Two car lengths: a car whose centre is nearer than this to the spot would be touched by the newcomer.
constexpr float CLEARANCE = 8.0f;           // metres
constexpr int MAX_CLEARANCE_STEPS = 12;     // a pack this long is passed, not waited behind

float FlatDistance(engine::Vector3 a, engine::Vector3 b) {
    a.y = 0.0f;
    b.y = 0.0f;
    return engine::Vector3::Distance(a, b);
}

// Distance along the lap of the route point nearest to `near` (over the ground: a car thrown in the air
// still belongs to the stretch of road under it).
float NearestRouteDistance(const WaypointCircuit& circuit, engine::Vector3 near) {
    float best = 0.0f;
    float bestDistance = FlatDistance(circuit.GetRoutePosition(0.0f), near);
    for (float d = SEARCH_STEP; d < circuit.Length; d += SEARCH_STEP) {
        const float distance = FlatDistance(circuit.GetRoutePosition(d), near);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = d;
        }
    }
    return best;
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
