/*
 * Lays flat ground into a scene and places cars on it from JSON templates. Build chooses between
 * one box and a grid of quads, and both put the driving surface at y = 0, so a start height suits
 * either ground. SpawnCar does not depend on Build; a test calls the two in turn on the same
 * scene.
 */
#include "flat_test_scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/layers.h"
#include "engine/mesh.h"
#include "engine/object_template.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/scene_object.h"

namespace test_support {

engine::SceneObject& FlatTestScene::Build(engine::Scene& scene) const {
    engine::Scene::Batch batch(scene);
    engine::SceneObject& ground = scene.CreateObject("Ground");
    ground.tag = "Track";
    ground.SetLayer(engine::Layers::NameToLayer("Track"));
    if (!meshGround) {
        // The box is 1 m thick and centred at y = -0.5, so its top face is at y = 0, level with
        // the mesh ground's vertices.
        ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        ground.AddComponent<engine::BoxCollider>().SetSize({halfSize * 2.0f, 1.0f, halfSize * 2.0f});
        return ground;
    }
    auto mesh = std::make_shared<engine::Mesh>();
    // The quad count grows with the square of the edge: halfSize 200 with 10 m cells gives 40 x 40
    // = 1600 quads, while the default halfSize of 2000 gives 160000.
    const int cells = static_cast<int>(halfSize * 2.0f / cell);
    for (int i = 0; i < cells; ++i) {
        for (int j = 0; j < cells; ++j) {
            const float x0 = -halfSize + static_cast<float>(i) * cell,
                        z0 = -halfSize + static_cast<float>(j) * cell;
            mesh->AddQuad({x0, 0, z0}, {x0, 0, z0 + cell}, {x0 + cell, 0, z0 + cell}, {x0 + cell, 0, z0},
                          engine::Color(0.3f, 0.3f, 0.32f));
        }
    }
    ground.AddComponent<engine::MeshCollider>(mesh);
    return ground;
}

engine::SceneObject* SpawnCar(engine::Scene& scene, const std::string& key, engine::Vector3 position,
                              float yawDegrees) {
    const std::optional<nlohmann::json> description = engine::Resources::LoadJson("PlayerVehicles/" + key);
    if (!description || !description->is_object()) {
        // ADD_FAILURE records the failure but does not end the test, so the caller has to check
        // for null before using the car.
        ADD_FAILURE() << "car template PlayerVehicles/" << key << " is missing";
        return nullptr;
    }
    return &engine::Templates::Instantiate(scene, *description, position,
                                           engine::Quaternion::Euler(0.0f, yawDegrees, 0.0f));
}

}  // namespace test_support
