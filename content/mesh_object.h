#pragma once
// The scene object every built scene draws its meshes with (a track's road, walls and scenery, the
// garage's floor and lamps): a named child holding one mesh renderer, on a layer, glowing by `emission`.

#include <string>

#include "engine/layers.h"
#include "engine/mesh.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

engine::SceneObject& AddMeshObject(engine::Scene& scene, const std::string& name, engine::SceneObject* parent,
                                   engine::MeshPtr mesh, int layer = engine::Layers::Default,
                                   float emission = 0.0f);

}  // namespace content
