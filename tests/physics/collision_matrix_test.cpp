// The layer collision matrix: defaults, changes from game code, and objects changing layer mid-race.
#include <array>

#include "engine/physics/physics.h"
#include "physics/physics_fixture.h"

namespace physics_test {
namespace {

using CollisionMatrixTest = PhysicsTest;

constexpr int kVehicle = 3;
constexpr int kBoundaries = 4;
constexpr int kCarCollision = 5;
constexpr int kIgnoreCollision = 6;
constexpr int kTrack = 7;
constexpr int kScenery = 8;

TEST_F(CollisionMatrixTest, IgnoreCollisionMeetsOnlyGroundTrackAndWalls) {
    struct Expect {
        int layer;
        bool collides;
    };
    for (Expect e : {Expect{Layers::Default, true}, Expect{kTrack, true}, Expect{kBoundaries, true},
                     Expect{kVehicle, false}, Expect{kCarCollision, false}, Expect{kIgnoreCollision, false},
                     Expect{kScenery, false}, Expect{Layers::IgnoreRaycast, false}}) {
        EXPECT_EQ(Physics::GetIgnoreLayerCollision(kIgnoreCollision, e.layer), !e.collides) << e.layer;
        EXPECT_EQ(Physics::GetIgnoreLayerCollision(e.layer, kIgnoreCollision), !e.collides) << "symmetric";
    }
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kVehicle, kVehicle));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kVehicle, kCarCollision));
    const std::uint32_t version = Physics::LayerCollisionVersion();
    Physics::IgnoreLayerCollision(kVehicle, kScenery);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kScenery, kVehicle));
    EXPECT_NE(Physics::LayerCollisionVersion(), version);
    Physics::IgnoreLayerCollision(-1, 40);  // out of range: ignored
    Physics::ResetLayerCollisions();
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kScenery, kVehicle));
}

// A knocked-out car on "IgnoreCollision" and a racing car on "Vehicle" overlap on the grid.
TEST_F(CollisionMatrixTest, GhostCarAndRacingCarPassThroughEachOtherWhileBothRestOnTheGround) {
    Ground();
    SceneObject& ghost = Box("Ghost", {0, 0.5f, 0}, {2, 1, 4}, 1000.0f, kIgnoreCollision);
    SceneObject& racer = Box("Racer", {0.5f, 0.6f, 1.0f}, {2, 1, 4}, 1000.0f, kVehicle);
    auto& ghostLog = ghost.AddComponent<ContactLog>();
    Step(100);
    EXPECT_NEAR(ghost.GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(racer.GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(ghost.GetTransform().Position().x, 0.0f, 0.01f) << "not pushed apart";
    EXPECT_NEAR(racer.GetTransform().Position().x, 0.5f, 0.01f);
    EXPECT_EQ(ghostLog.Count("enter:Racer"), 0);
    EXPECT_EQ(ghostLog.Count("enter:Ground"), 1);
}

TEST_F(CollisionMatrixTest, LayerChangeTakesEffectOnTheNextStep) {
    // Two cars side by side, pressed together: as "Vehicle" they push apart; once the right one's
    // collider child moves to "IgnoreCollision" (as the race does to a knocked-out car) they overlap.
    Ground();
    SceneObject& left = Box("Left", {0, 0.5f, 0}, {2, 1, 4}, 500.0f, kVehicle);
    SceneObject& right = scene().CreateObject("Right");
    SceneObject* collider = nullptr;
    {
        Scene::Batch batch(scene());
        right.SetLayer(kVehicle);
        right.GetTransform().SetPosition({2.5f, 0.5f, 0});
        right.AddComponent<RigidBody>().SetMass(500.0f);
        collider = &scene().CreateObject("Collider", &right);
        collider->SetLayer(kVehicle);
        collider->AddComponent<BoxCollider>().SetSize({2, 1, 4});
    }
    auto& log = left.AddComponent<ContactLog>();
    auto& rightBody = *right.GetComponent<RigidBody>();
    Step(5);
    auto driveLeft = [&] {  // the right car keeps driving left, as a car under throttle does
        for (int i = 0; i < 50; ++i) {
            rightBody.SetVelocity({-2, 0, 0});
            Step(1);
        }
    };
    driveLeft();
    EXPECT_GE(log.Count("enter:Right"), 1) << "as cars they meet";
    EXPECT_GT(right.GetTransform().Position().x - left.GetTransform().Position().x, 1.9f)
        << "and do not overlap";

    collider->SetLayer(kIgnoreCollision);
    Step(1);
    EXPECT_EQ(log.Count("exit:Right"), log.Count("enter:Right")) << "the contact ends";
    left.GetComponent<RigidBody>()->SetVelocity({0, 0, 0});
    driveLeft();
    EXPECT_LT(right.GetTransform().Position().x - left.GetTransform().Position().x, 0.5f)
        << "now it drives through";
    EXPECT_NEAR(right.GetTransform().Position().y, 0.5f, 0.03f) << "still on the ground";

    // And back: the matrix can also be changed by game code.
    Physics::IgnoreLayerCollision(kIgnoreCollision, Layers::Default);
    Step(40);
    EXPECT_LT(right.GetTransform().Position().y, 0.0f) << "without the ground it falls";
}

// One body, two colliders on different layers: each child keeps to its own row of the matrix.
TEST_F(CollisionMatrixTest, EachChildColliderOfABodyUsesItsOwnLayer) {
    Ground();
    SceneObject& car = scene().CreateObject("Car");
    SceneObject* chassis = nullptr;
    SceneObject* roof = nullptr;
    {
        Scene::Batch batch(scene());
        car.GetTransform().SetPosition({0, 0.5f, 0});
        car.AddComponent<RigidBody>().SetMass(100.0f);
        chassis = &scene().CreateObject("Collider", &car);
        chassis->SetLayer(kIgnoreCollision);
        chassis->AddComponent<BoxCollider>().SetSize({2, 1, 4});
        roof = &scene().CreateObject("Roof", &car);
        roof->SetLayer(kVehicle);
        roof->GetTransform().localPosition = {0, 1.5f, 0};
        roof->AddComponent<BoxCollider>().SetSize({1, 1, 1});
    }
    // Another car's bodywork crossing the chassis only, and a gantry on "Boundaries" crossing the roof only.
    StaticBox("OtherCar", {1.2f, 0.5f, 0}, {1, 0.8f, 1}, kVehicle);
    StaticBox("Gantry", {0, 2.4f, 1.0f}, {4, 0.4f, 4}, kBoundaries);
    auto& log = car.AddComponent<ContactLog>();
    Step(20);
    EXPECT_EQ(log.Count("enter:OtherCar"), 0) << "the ghost chassis passes through the other car";
    EXPECT_EQ(log.Count("enter:Gantry"), 1) << "the roof, still a car, meets the gantry";
    EXPECT_EQ(log.Count("enter:Ground"), 1);
    for (const Collision& c : log.enters) {
        if (c.object->name != "Gantry") continue;
        EXPECT_EQ(&c.thisCollider->Object(), roof);
    }

    // Ray casts filter by the child's layer too.
    std::array<RaycastHit, 4> hits;
    const Ray down({0, 5, 0}, {0, -1, 0});
    const int n = world().RaycastNonAlloc(down, hits, 10.0f, Layers::Bit(kIgnoreCollision));
    ASSERT_EQ(n, 1);
    EXPECT_EQ(&hits[0].collider->Object(), chassis);
    EXPECT_EQ(hits[0].rigidBody, car.GetComponent<RigidBody>());
}

}  // namespace
}  // namespace physics_test
