#pragma once
// Shared set-up of the vehicle tests: a fresh engine, the vehicle components registered, a flat ground
// tagged "Track", the race not started, and helpers to spawn cars from their templates or from code.

#include <gtest/gtest.h>

#include <string>

#include "engine/component.h"
#include "engine/engine_loop.h"
#include "engine/object_template.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/static_state.h"
#include "engine/transform.h"
#include "game/vehicle/arcade_car.h"
#include "game/vehicle/race_link.h"
#include "game/vehicle/vehicle_components.h"
#include "input_feed.h"
#include "support/fake_driving_settings.h"
#include "support/flat_test_scene.h"

namespace vehicle_test {

// The race progress of a test: two fixed points the car steers towards.
struct FixedTargets : engine::Component, game::PathTargets {};

inline const char* const CAR_KEYS[] = {"Rookie", "Hatch",  "Coupe", "Roadster",
                                       "Rally",  "Muscle", "GT",    "Hyper"};

class VehicleTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EngineLoop::Reset(7);
        engine::Physics::ResetLayerCollisions();
        engine::Templates::Reset();
        engine::StaticState::ResetAll();
        game::RegisterVehicleComponents();
        SetHorizontal(0.0f);
        SetVertical(0.0f);
        SetHandBrake(false);
    }
    void TearDown() override {
        engine::EngineLoop::Reset();
        engine::Templates::Reset();
        engine::StaticState::ResetAll();
    }

    engine::Scene& scene() { return engine::SceneManager::Active(); }

    // What the boot scene would install: where the settings components keep their values.
    test_support::FakeDrivingSettings settings;

    void Ground(bool mesh = false) {
        test_support::FlatTestScene flat;
        flat.meshGround = mesh;
        if (mesh) flat.halfSize = 300.0f;
        flat.Build(scene());
    }

    game::ArcadeCar& Spawn(const std::string& key, engine::Vector3 position = {0, 0.25f, 0},
                           float yaw = 0.0f) {
        engine::SceneObject* car = test_support::SpawnCar(scene(), key, position, yaw);
        if (car == nullptr) throw std::runtime_error("no car template " + key);
        return *car->GetComponent<game::ArcadeCar>();
    }

    // A car made in code with the component's own defaults everywhere but its shape: two axles 2.4 m
    // apart, 1.5 m track, rear drive; 1000 kg.
    game::ArcadeCar& DefaultCar(engine::Vector3 position = {0, 0.7f, 0}) {
        engine::Scene::Batch batch(scene());
        engine::SceneObject& o = scene().CreateObject("DefaultCar");
        o.SetLayer(engine::Layers::NameToLayer("Vehicle"));
        o.GetTransform().SetPosition(position);
        o.AddComponent<engine::BoxCollider>().SetSize({1.6f, 0.5f, 3.8f});
        auto& body = o.AddComponent<engine::RigidBody>();
        body.SetMass(1000.0f);
        auto& car = o.AddComponent<game::ArcadeCar>();
        car.axles[0].offset = {1.2f, 0.0f};
        car.axles[1].offset = {-1.2f, 0.0f};
        car.axles[0].width = car.axles[1].width = 1.5f;
        car.axles[1].isPowered = true;
        return car;
    }

    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) engine::EngineLoop::Frame(0.02f);
    }
    void Seconds(float s) { Step(static_cast<int>(s / 0.02f + 0.5f)); }
};

}  // namespace vehicle_test
