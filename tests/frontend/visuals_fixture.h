#pragma once
// A fresh engine with the vehicle and visual components registered, for the wheel, camera and effect
// tests: a scene to build in, frames of a fixed length, and a car made in code on a flat ground.

#include <gtest/gtest.h>

#include "engine/engine_loop.h"
#include "engine/layers.h"
#include "engine/object_template.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/render_settings.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/static_state.h"
#include "engine/transform.h"
#include "game/vehicle/arcade_car.h"
#include "game/vehicle/race_link.h"
#include "game/vehicle/vehicle_components.h"
#include "game/vehicle/visual_components.h"
#include "support/fake_driving_settings.h"
#include "support/flat_test_scene.h"

namespace visuals_test {

class VisualsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EngineLoop::Reset(3);
        engine::Physics::ResetLayerCollisions();
        engine::Templates::Reset();
        engine::StaticState::ResetAll();
        game::RegisterVehicleComponents();
        game::RegisterVisualComponents();
    }
    void TearDown() override {
        engine::EngineLoop::Reset();
        engine::Templates::Reset();
        engine::StaticState::ResetAll();
    }

    engine::Scene& scene() { return engine::SceneManager::Active(); }

    // What the boot scene would install: where the camera switch keeps the chosen view.
    test_support::FakeDrivingSettings settings;

    void Frames(int n, float seconds = 0.02f) {
        for (int i = 0; i < n; ++i) engine::EngineLoop::Frame(seconds);
    }

    void Ground() { test_support::FlatTestScene{}.Build(scene()); }

    // Two axles 2.4 m apart with a 1.5 m track and a wheel model on each corner.
    game::ArcadeCar& CarWithWheels(engine::Vector3 position = {0, 0.7f, 0}) {
        engine::Scene::Batch batch(scene());
        engine::SceneObject& o = scene().CreateObject("Car");
        o.SetLayer(engine::Layers::NameToLayer("Vehicle"));
        o.GetTransform().SetPosition(position);
        o.AddComponent<engine::BoxCollider>().SetSize({1.6f, 0.5f, 3.8f});
        o.AddComponent<engine::RigidBody>().SetMass(1000.0f);
        auto& car = o.AddComponent<game::ArcadeCar>();
        for (int i = 0; i < 2; ++i) {
            game::Axle& axle = car.axles[static_cast<std::size_t>(i)];
            axle.offset = {i == 0 ? 1.2f : -1.2f, 0.0f};
            axle.width = 1.5f;
            axle.radius = 0.35f;
            axle.visualScale = 1.0f;
            axle.wheelVisualLeft = &scene().CreateObject(i == 0 ? "WheelFL" : "WheelRL", &o);
            axle.wheelVisualRight = &scene().CreateObject(i == 0 ? "WheelFR" : "WheelRR", &o);
        }
        car.axles[1].isPowered = true;
        return car;
    }
};

}  // namespace visuals_test
