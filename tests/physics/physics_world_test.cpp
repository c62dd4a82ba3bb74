// The world as a whole: the same scene stepped twice gives the same result bit for bit, and the hot
// paths (ray casts, a steady step with contacts) allocate nothing.
#include "engine/physics/physics_world.h"

#include <array>
#include <vector>

#include "engine/allocation_counter.h"
#include "engine/physics/bullet_memory_pool.h"
#include "physics/physics_fixture.h"

namespace physics_test {
namespace {

using PhysicsWorldTest = PhysicsTest;

// A small pile: boxes dropped onto each other and a ramp, so that contacts, friction and spin all play.
std::vector<Vector3> RunPile(Scene& scene, int steps) {
    SceneObject& ground = scene.CreateObject("Ground");
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().SetSize({50, 1, 50});
    SceneObject& ramp = scene.CreateObject("Ramp");
    ramp.GetTransform().SetPositionAndRotation({0, 0.5f, 2}, Quaternion::Euler(20, 0, 0));
    ramp.AddComponent<BoxCollider>().SetSize({6, 0.2f, 6});
    std::vector<RigidBody*> bodies;
    for (int i = 0; i < 6; ++i) {
        SceneObject& box = scene.CreateObject("Box");
        Scene::Batch batch(scene);
        box.GetTransform().SetPositionAndRotation({0.3f * i - 0.7f, 1.0f + 1.1f * i, 0.2f * i},
                                                  Quaternion::Euler(0, 17.0f * i, 5.0f * i));
        box.AddComponent<BoxCollider>().SetSize({1, 0.8f, 1.2f});
        bodies.push_back(&box.AddComponent<RigidBody>());
    }
    for (int i = 0; i < steps; ++i) EngineLoop::Frame(0.02f);
    std::vector<Vector3> state;
    for (RigidBody* b : bodies) {
        state.push_back(b->Position());
        const Quaternion q = b->Rotation();
        state.push_back({q.x, q.y, q.z});
        state.push_back(b->Velocity());
    }
    return state;
}

TEST_F(PhysicsWorldTest, SameSceneAndStepsGiveTheSameStateBitForBit) {
    const std::vector<Vector3> first = RunPile(scene(), 150);
    EngineLoop::Reset();
    const std::vector<Vector3> second = RunPile(scene(), 150);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
    EXPECT_NE(first[0], Vector3(-0.7f, 1.0f, 0.0f)) << "the pile did move";
}

TEST_F(PhysicsWorldTest, RayCastsAndASteadyStepAllocateNothing) {
    if (!test_support::AllocationCounter::Available()) GTEST_SKIP() << "allocations are not counted here";
    Ground();
    for (int i = 0; i < 4; ++i) Box("Car" + std::to_string(i), {3.0f * i, 0.5f, 0}, {1.8f, 1, 4}, 1000.0f);
    SceneObject& zone = StaticBox("Zone", {3, 1, 0}, {2, 2, 2});
    zone.GetComponent<BoxCollider>()->SetTrigger(true);
    zone.AddComponent<ContactLog>().calls.reserve(10000);
    Step(20);  // let the buffers reach their working size
    std::array<RaycastHit, 16> hits;
    RaycastHit nearest;
    world().Raycast(Ray({0, 3, 0}, {0, 0, 1}), nearest, 5.0f);  // the first nearest-hit cast sizes its own
    // Every car is pushed each step, as cars under power are: a body falling asleep or waking moves
    // between Bullet's broad-phase trees, which costs it a node or two; steady running costs nothing.
    std::vector<RigidBody*> pushed;
    for (int i = 0; i < 4; ++i)
        pushed.push_back(scene().Find("Car" + std::to_string(i))->GetComponent<RigidBody>());
    long rayAllocations = 0, stepAllocations = 0;
    int found = 0;
    // Bullet's memory comes from its pool; what the pool cannot serve goes to the system and is counted.
    const long long bulletBefore = BulletMemoryPool::Read().systemAllocations;
    for (int i = 0; i < 100; ++i) {
        {
            test_support::AllocationCounter rays;
            found += world().RaycastNonAlloc(Ray({0.3f * i, 3, 0.5f}, {0, -1, 0}), hits, 5.0f);
            found += world().Raycast(Ray({0.3f * i, 3, -0.5f}, {0, -1, 0}), nearest, 5.0f) ? 1 : 0;
            rayAllocations += rays.Count();
        }
        test_support::AllocationCounter step;
        for (RigidBody* body : pushed) body->AddForce({0, 0, 10});
        world().PhysicsStep(0.02f);
        stepAllocations += step.Count();
    }
    EXPECT_EQ(rayAllocations, 0);
    EXPECT_EQ(stepAllocations, 0);
    EXPECT_EQ(BulletMemoryPool::Read().systemAllocations, bulletBefore);
    EXPECT_GT(found, 100);
}

}  // namespace
}  // namespace physics_test
