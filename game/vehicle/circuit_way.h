#pragma once
// Draws the circuit's path: a line through the children of the object named "Path" (the path nodes, in
// order). There is no line primitive in the renderer, so the line is a thin flat ribbon drawn by a
// MeshRenderer on the same object (added if missing), a little above the road.

#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class MeshRenderer;
class SceneObject;
}  // namespace engine

namespace game {

class CircuitWay : public engine::Component {
public:
    static constexpr float LINE_WIDTH = 0.3f;  // metres
    static constexpr float LINE_LIFT = 0.05f;  // metres above the nodes

    engine::SceneObject* pathParent = nullptr;
    engine::MeshRenderer* ln = nullptr;
    engine::Color color{1.0f, 0.85f, 0.1f, 1.0f};
    // The line's points, world positions of the path nodes when last enabled.
    std::vector<engine::Vector3> points;

    void OnCreate() override;
    void OnEnable() override;
};

}  // namespace game
