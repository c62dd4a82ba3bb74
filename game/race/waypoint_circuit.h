#pragma once
// The circuit as a smooth closed route through the path nodes (the children of its object, in order),
// sampled by distance along the lap with a uniform Catmull-Rom curve. Cars aim at points on it.

#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace game {

struct RoutePoint {
    engine::Vector3 position;
    engine::Vector3 direction;  // unit length, along the route
};

class WaypointCircuit : public engine::Component {
public:
    // The ordered path nodes; taken from the object's children when the circuit is created if left empty.
    std::vector<engine::SceneObject*> waypointList;
    std::vector<float> distances;  // cumulative distance at each node, n + 1 entries
    int numPoints = 0;
    std::vector<engine::Vector3> points;  // node positions, n + 1 entries (the last repeats the first)
    float Length = 0.0f;                  // metres in one lap

    // Editor-view settings; the game draws no path.
    bool showPath = true;
    int pathSmoothness = 100;
    engine::Color pathColor{1.0f, 0.92f, 0.016f, 1.0f};

    void OnCreate() override;

    // Re-reads the node positions; call after the nodes have moved.
    void CachePositionsAndDistances();
    RoutePoint GetRoutePoint(float dist) const;
    engine::Vector3 GetRoutePosition(float dist) const;

private:
    float LapLength() const { return Length > 0.0f ? Length : (distances.empty() ? 0.0f : distances.back()); }
};

}  // namespace game
