#include "game/race/waypoint_circuit.h"

#include <algorithm>
#include <cmath>

#include "engine/catmull_rom.h"
#include "engine/scene_object.h"

namespace game {

using engine::Vector3;

void WaypointCircuit::OnCreate() {
    if (waypointList.empty()) Object().CollectDescendants(waypointList);
    if (waypointList.size() > 1) CachePositionsAndDistances();
}

void WaypointCircuit::CachePositionsAndDistances() {
    const int n = static_cast<int>(waypointList.size());
    points.assign(static_cast<std::size_t>(n + 1), Vector3::Zero());
    distances.assign(static_cast<std::size_t>(n + 1), 0.0f);
    numPoints = n;
    Length = 0.0f;
    if (n == 0) return;
    float accumulated = 0.0f;
    // The extra pass at i = n stores node 0 again with the full lap distance. Four nodes on a 10 m
    // square give 0, 10, 20, 30, 40.
    for (int i = 0; i <= n; ++i) {
        const Vector3 here = waypointList[static_cast<std::size_t>(i % n)]->GetTransform().Position();
        const Vector3 next = waypointList[static_cast<std::size_t>((i + 1) % n)]->GetTransform().Position();
        points[static_cast<std::size_t>(i)] = here;
        distances[static_cast<std::size_t>(i)] = accumulated;
        accumulated += Vector3::Distance(here, next);
    }
    // Not `accumulated`, which by now has counted the first segment twice (50 on that square).
    Length = distances.back();
}

Vector3 WaypointCircuit::GetRoutePosition(float dist) const {
    const int n = numPoints;
    if (n < 2) return n == 1 ? points[0] : GetTransform().Position();
    const float length = LapLength();
    if (length <= 0.0f) return points[0];
    dist = std::fmod(dist, length);
    if (dist < 0.0f) dist += length;

    // The first node at or beyond the distance; the distances rise, so a binary search finds it.
    const auto first = distances.begin();
    const int p = static_cast<int>(std::lower_bound(first, first + n, dist) - first);
    const int p1 = (p - 1 + n) % n;
    const int p0 = (p - 2 + n) % n;
    const int p3 = (p + 1) % n;
    const int p2 = p % n;
    // The parameter runs between the cumulative distances of p1 and the unwrapped p, so the closing
    // segment (node n-1 back to node 0) interpolates against the lap length rather than against 0.
    const float t = engine::Mathf::InverseLerp(distances[static_cast<std::size_t>(p1)],
                                               distances[static_cast<std::size_t>(p)], dist);
    return engine::CatmullRom(points[static_cast<std::size_t>(p0)], points[static_cast<std::size_t>(p1)],
                      points[static_cast<std::size_t>(p2)], points[static_cast<std::size_t>(p3)], t);
}

RoutePoint WaypointCircuit::GetRoutePoint(float dist) const {
    const Vector3 here = GetRoutePosition(dist);
    const Vector3 ahead = GetRoutePosition(dist + 0.1f);
    Vector3 direction = ahead - here;
    // Coinciding samples, as on a circuit with fewer than two nodes, have no direction to
    // normalize, so forward stands in.
    direction = direction.SqrMagnitude() > 0.0f ? direction.Normalized() : Vector3::Forward();
    return {here, direction};
}

}  // namespace game
