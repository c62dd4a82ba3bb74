#pragma once
// Shared set-up of the physics tests: a fresh engine and collision matrix per test, a ground slab, boxes,
// and a component that records the contact and trigger calls it gets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/engine_loop.h"
#include "engine/layers.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"

namespace physics_test {

using namespace engine;

// Every call as "<hook>:<other object's name>", in order.
struct ContactLog : Component {
    std::vector<std::string> calls;
    std::vector<Collision> enters;  // contacts are not kept: they point into the world's buffers
    Vector3 firstEnterNormal;

    void Note(const char* hook, const SceneObject& other) {
        calls.push_back(std::string(hook) + ":" + other.name);
    }
    void OnContactEnter(const Collision& c) override {
        if (enters.empty() && !c.contacts.empty()) firstEnterNormal = c.contacts[0].normal;
        enters.push_back(c);
        Note("enter", *c.object);
    }
    void OnContactStay(const Collision& c) override { Note("stay", *c.object); }
    void OnContactExit(const Collision& c) override { Note("exit", *c.object); }
    void OnTriggerEnter(Collider& other) override { Note("trigger-enter", other.Object()); }
    void OnTriggerExit(Collider& other) override { Note("trigger-exit", other.Object()); }

    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call ? 1 : 0;
        return n;
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        EngineLoop::Reset();
        Physics::ResetLayerCollisions();
    }
    void TearDown() override {
        EngineLoop::Reset();
        Physics::ResetLayerCollisions();
    }

    Scene& scene() { return SceneManager::Active(); }
    PhysicsWorld& world() { return scene().Module<PhysicsWorld>(); }

    // A static slab whose top face is the plane y = 0.
    SceneObject& Ground(int layer = Layers::Default, float size = 200.0f) {
        SceneObject& ground = scene().CreateObject("Ground");
        ground.SetLayer(layer);
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().SetSize({size, 1.0f, size});
        return ground;
    }

    SceneObject& StaticBox(const std::string& name, Vector3 position, Vector3 size,
                           int layer = Layers::Default) {
        SceneObject& o = scene().CreateObject(name);
        o.SetLayer(layer);
        o.GetTransform().SetPosition(position);
        o.AddComponent<BoxCollider>().SetSize(size);
        return o;
    }

    // A dynamic box; its settings are in place before it joins the world.
    SceneObject& Box(const std::string& name, Vector3 position, Vector3 size = {1, 1, 1}, float mass = 1.0f,
                     int layer = Layers::Default) {
        SceneObject& o = scene().CreateObject(name);
        Scene::Batch batch(scene());
        o.SetLayer(layer);
        o.GetTransform().SetPosition(position);
        o.AddComponent<BoxCollider>().SetSize(size);
        o.AddComponent<RigidBody>().SetMass(mass);
        return o;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) EngineLoop::Frame(0.02f);
    }
};

}  // namespace physics_test
