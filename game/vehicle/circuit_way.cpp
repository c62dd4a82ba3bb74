/*
 * Builds a flat strip of quads from the positions of the path's child nodes. OnCreate settles the
 * source object and the renderer, and OnEnable then reads the nodes afresh and hands the renderer
 * a new mesh. Nodes moved later change the line only when the component is enabled again.
 */
#include "game/vehicle/circuit_way.h"

#include <memory>

#include "engine/log.h"
#include "engine/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene.h"
#include "engine/scene_object.h"

namespace game {

using engine::Vector3;

void CircuitWay::OnCreate() {
    if (pathParent == nullptr) pathParent = GetScene().Find("Path");
    ln = Object().GetComponent<engine::MeshRenderer>();
    if (ln == nullptr) ln = &Object().AddComponent<engine::MeshRenderer>();
}

void CircuitWay::OnEnable() {
    points.clear();
    if (pathParent == nullptr) {
        engine::Log::Warning("CircuitWay: no object named \"Path\"; nothing to draw");
        return;
    }
    for (engine::SceneObject* node : pathParent->Children())
        points.push_back(node->GetTransform().Position());

    // The ribbon is built in world space, so it is drawn with this object's pose taken out.
    auto mesh = std::make_shared<engine::Mesh>();
    const engine::Transform& own = GetTransform();
    // Adding to i, rather than subtracting from the unsigned size, keeps an empty list from
    // wrapping round. Five nodes give four quads, and the last node is not joined to the first.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vector3 a = points[i] + Vector3(0.0f, LINE_LIFT, 0.0f);
        const Vector3 b = points[i + 1] + Vector3(0.0f, LINE_LIFT, 0.0f);
        // The cross product with up is level and square to the segment; scaled, it reaches 0.15 m
        // to either side.
        Vector3 side = Vector3::Cross(Vector3::Up(), b - a).Normalized() * (LINE_WIDTH * 0.5f);
        mesh->AddQuad(own.InverseTransformPoint(a - side), own.InverseTransformPoint(a + side),
                      own.InverseTransformPoint(b + side), own.InverseTransformPoint(b - side), color);
    }
    if (ln != nullptr) {
        ln->mesh = mesh;
        ln->emission = 1.0f;
    }
}

}  // namespace game
