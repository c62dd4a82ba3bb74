// Once a world is built, its steps take nothing from the system allocator, even while cars keep meeting
// new pieces of the track and each other (each meeting makes Bullet a new collision pair and manifold,
// served by the pool).

#include "engine/physics/bullet_memory_pool.h"

#include <memory>

#include "engine/allocation_counter.h"
#include "engine/mesh.h"
#include "engine/physics/mesh_collider.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

constexpr float kLength = 400.0f;  // metres of track along +x
constexpr float kWallZ = 3.0f;

// A flat strip along x from the start to kLength, `width` wide, in 4 m quads.
MeshPtr GroundStrip(float width) {
    auto mesh = std::make_shared<Mesh>();
    for (float x = -20.0f; x < kLength; x += 4.0f)
        mesh->AddQuad({x, 0, -width}, {x, 0, width}, {x + 4, 0, width}, {x + 4, 0, -width}, Color());
    return mesh;
}

// A wall 1.2 m high along z = kWallZ, in 2 m panels.
MeshPtr Wall() {
    auto mesh = std::make_shared<Mesh>();
    for (float x = -20.0f; x < kLength; x += 2.0f)
        mesh->AddQuad({x, 0, kWallZ}, {x, 1.2f, kWallZ}, {x + 2, 1.2f, kWallZ}, {x + 2, 0, kWallZ}, Color());
    return mesh;
}

class BulletMemoryPoolTest : public PhysicsTest {
protected:
    SceneObject& Track(const char* name, MeshPtr mesh) {
        SceneObject& o = scene().CreateObject(name);
        o.AddComponent<MeshCollider>(std::move(mesh)).SetChunkSize(16.0f);
        return o;
    }

    // A car-shaped body of two boxes (chassis and cabin), sliding without friction at `velocity`.
    SceneObject& Car(const char* name, Vector3 position, Vector3 velocity) {
        SceneObject& car = scene().CreateObject(name);
        Scene::Batch batch(scene());
        car.GetTransform().SetPosition(position);
        car.AddComponent<BoxCollider>().SetSize({4.0f, 0.6f, 1.8f});
        SceneObject& cabin = scene().CreateObject("Cabin", &car);
        cabin.GetTransform().localPosition = {-0.3f, 0.6f, 0};
        cabin.AddComponent<BoxCollider>().SetSize({2.0f, 0.6f, 1.6f});
        auto& body = car.AddComponent<RigidBody>();
        body.SetMass(1000.0f);
        body.SetFriction(0.0f);
        body.SetVelocity(velocity);
        return car;
    }
};

TEST_F(BulletMemoryPoolTest, StepsOfCarsMeetingNewTrackPiecesAndEachOtherAllocateNothing) {
    if (!test_support::AllocationCounter::Available()) GTEST_SKIP() << "allocations are not counted here";
    Track("Ground", GroundStrip(10.0f));
    Track("Wall", Wall());
    // The leader scrapes the wall; the one behind is faster and runs into it.
    SceneObject& leader = Car("Leader", {0, 0.35f, 1.5f}, {25, 0, 1});
    Car("Chaser", {-12, 0.35f, 1.5f}, {32, 0, 1});
    Step(10);  // the grid: first contacts, the world's buffers at their working size
    ASSERT_TRUE(BulletMemoryPool::Installed());

    const BulletMemoryPool::Stats before = BulletMemoryPool::Read();
    long allocations = 0;
    {
        test_support::AllocationCounter counter;
        Step(250);
        allocations = counter.Count();
    }
    const BulletMemoryPool::Stats after = BulletMemoryPool::Read();

    EXPECT_GT(leader.GetTransform().Position().x, 80.0f) << "the cars crossed many pieces of track";
    EXPECT_GT(after.requests, before.requests) << "Bullet made new pairs on the way";
    EXPECT_EQ(after.systemAllocations, before.systemAllocations) << "Bullet went to the system allocator";
    EXPECT_EQ(allocations, 0) << "the world's own step allocated";
}

}  // namespace
}  // namespace physics_test
