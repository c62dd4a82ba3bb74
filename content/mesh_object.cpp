/*
 * Creates the object in the scene, sets it up for drawing and returns it by reference for the
 * caller to build on.
 */
#include "content/mesh_object.h"

#include "engine/render/mesh_renderer.h"
#include "engine/scene.h"
#include "engine/scene_object.h"

namespace content {

engine::SceneObject& AddMeshObject(engine::Scene& scene, const std::string& name, engine::SceneObject* parent,
                                   engine::MeshPtr mesh, int layer, float emission) {
    engine::SceneObject& object = scene.CreateObject(name, parent);
    object.SetLayer(layer);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    // `mesh` was passed by value, so it can be moved into the renderer; don't read it after this
    // line.
    renderer.mesh = std::move(mesh);
    renderer.emission = emission;
    return object;
}

}  // namespace content
