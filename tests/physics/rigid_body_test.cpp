/*
 * Drives single rigid bodies through forces, set velocities, teleports and transform edits, and
 * compares the resulting motion with hand-worked physics. A test builds its objects through the
 * fixture, acts on the body, advances the world with Step and then reads back both the body and
 * its object's transform, since the two must agree. One step is 0.02 s, so 50 steps make a second,
 * and the expected numbers rest on that. Several tests switch gravity off so that only the motion
 * under test remains.
 */
#include "engine/physics/rigid_body.h"

#include <cmath>

#include "physics/physics_fixture.h"

namespace physics_test {
namespace {

using RigidBodyTest = PhysicsTest;

TEST_F(RigidBodyTest, DroppedBoxComesToRestOnTheGround) {
    Ground();
    SceneObject& box = Box("Crate", {0, 3, 0}, {1, 1, 1}, 5.0f);
    auto& body = *box.GetComponent<RigidBody>();
    // 0.2 s of fall gives about -1.96 m/s and a drop of some 0.2 m, so the box is still well clear
    // of the ground here.
    Step(10);
    EXPECT_LT(box.GetTransform().Position().y, 3.0f) << "gravity pulls it down";
    EXPECT_LT(body.Velocity().y, -1.0f);
    // The 2.5 m fall under the box takes about 0.7 s; the rest of these 4.8 s is for settling
    // before the rest pose is checked.
    Step(240);
    EXPECT_NEAR(box.GetTransform().Position().y, 0.5f, 0.02f) << "rests on its bottom face";
    EXPECT_NEAR(box.GetTransform().Position().x, 0.0f, 0.01f);
    EXPECT_LT(body.Velocity().Magnitude(), 0.05f);
    EXPECT_LT(body.AngularVelocity().Magnitude(), 0.05f);
    EXPECT_NEAR(Quaternion::Angle(box.GetTransform().Rotation(), Quaternion::Identity()), 0.0f, 1.0f);
}

TEST_F(RigidBodyTest, GravityIsNineEightyOneDownwards) {
    SceneObject& ball = Box("Ball", {0, 100, 0});
    // Starting at 100 m, the ball drops only about 5 m, and there is no ground in this scene to
    // stop it.
    Step(50);  // one second of free fall
    auto& body = *ball.GetComponent<RigidBody>();
    EXPECT_NEAR(body.Velocity().y, -9.81f, 0.05f);
    EXPECT_NEAR(body.Velocity().x, 0.0f, 1e-4f);
    EXPECT_NEAR(world().Gravity().y, -9.81f, 1e-6f);
}

// A push off the centre turns the body about the axis of r x F. Axes: x right, y up, z forward, and a
// positive yaw turns the nose (+z) towards +x.
struct SpinCase {
    const char* name;
    Vector3 force;
    Vector3 offset;     // from the centre, where the force acts
    Vector3 spinAxis;   // expected sign of the angular velocity
    Vector3 movedAxis;  // a local axis that should turn ...
    Vector3 towards;    // ... towards this world direction
};

// Googletest builds a new fixture object for each SpinCase, so no spin carries over between cases.
class OffCentreForce : public RigidBodyTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(OffCentreForce, SpinsTheRightWay) {
    const SpinCase& c = GetParam();
    SceneObject& box = Box("Box", {0, 10, 0}, {2, 2, 2}, 1.0f);
    auto& body = *box.GetComponent<RigidBody>();
    body.SetUseGravity(false);
    // The impulse is given once, before stepping. For the first case r x F = (0,0,1) x (1,0,0) =
    // (0,1,0), a positive yaw.
    body.AddForceAtPosition(c.force, box.GetTransform().Position() + c.offset, ForceMode::Impulse);
    Step(5);
    const Vector3 w = body.AngularVelocity();
    EXPECT_GT(Vector3::Dot(w, c.spinAxis), 0.1f) << c.name << " w=" << w.x << "," << w.y << "," << w.z;
    // The cross product vanishes for a spin either way along the axis, so the dot product above is
    // needed to settle the sign.
    EXPECT_NEAR(Vector3::Cross(w, c.spinAxis).Magnitude(), 0.0f, 1e-3f) << c.name << ": only about that axis";
    // Checks the integrated rotation as well as the velocity: a pose turned against the spin would
    // pass the checks above but fail here.
    const Vector3 moved = box.GetTransform().Rotation() * c.movedAxis;
    EXPECT_GT(Vector3::Dot(moved, c.towards), 0.01f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OffCentreForce,
    ::testing::Values(
        SpinCase{"push the nose right: yaw right", {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        SpinCase{"push the tail right: yaw left", {1, 0, 0}, {0, 0, -1}, {0, -1, 0}, {0, 0, 1}, {-1, 0, 0}},
        SpinCase{"lift the nose: pitch up", {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        SpinCase{"lift the right side: roll left", {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}}),
    [](const auto& info) { return std::to_string(info.index); });

// A body whose colliders are all switched off (a car turned ghost for a penalty) still has its mass
// where it was: the same push off its centre spins it no faster than before.
TEST_F(RigidBodyTest, SwitchingOffEveryColliderKeepsTheBodysInertia) {
    const auto spinAfterPush = [this](bool collidersOff) {
        // Both bodies end up in the same world, so they stand 20 m apart to keep clear of each
        // other.
        SceneObject& box = Box(collidersOff ? "Ghost" : "Solid", {collidersOff ? 20.0f : 0.0f, 10, 0},
                               {2, 1, 4}, 1200.0f);
        auto& body = *box.GetComponent<RigidBody>();
        body.SetUseGravity(false);
        // Switched off before the push, so the impulse is worked out with no collider active. For
        // a uniform box the inertia about z is 1200/12 * (2² + 1²) = 500, and 1000 N s at 1 m
        // gives about 2 rad/s.
        if (collidersOff) box.GetComponent<BoxCollider>()->SetEnabled(false);
        body.AddForceAtPosition({0, 1000, 0}, box.GetTransform().Position() + Vector3{1, 0, 0},
                                ForceMode::Impulse);
        Step(1);
        return body.AngularVelocity().Magnitude();
    };
    const float solid = spinAfterPush(false);
    // Without this, two bodies that never turned would compare equal and pass.
    ASSERT_GT(solid, 0.0f);
    EXPECT_NEAR(spinAfterPush(true), solid, solid * 0.01f);
}

TEST_F(RigidBodyTest, PointVelocityAddsTheSpin) {
    SceneObject& box = Box("Box", {0, 10, 0});
    auto& body = *box.GetComponent<RigidBody>();
    body.SetUseGravity(false);
    body.SetVelocity({0, 0, 2});
    body.SetAngularVelocity({0, 1, 0});  // yaw right at 1 rad/s
    const Vector3 centre = body.WorldCenterOfMass();
    // Velocity at a point is v + w x r: (0,0,2) + (0,1,0) x (0,0,1) = (1,0,2).
    const Vector3 nose = body.GetPointVelocity(centre + Vector3{0, 0, 1});
    EXPECT_NEAR(nose.x, 1.0f, 1e-5f) << "the nose swings right";
    EXPECT_NEAR(nose.z, 2.0f, 1e-5f);
    EXPECT_NEAR(body.GetPointVelocity(centre).x, 0.0f, 1e-5f);
}

TEST_F(RigidBodyTest, CentreOfMassIsWhereForcesDoNotTurnTheBody) {
    SceneObject& o = scene().CreateObject("Car");
    {
        // Collider, body and centre of mass are set up inside one batch, and its scope closes
        // before the body is measured or pushed.
        Scene::Batch batch(scene());
        o.GetTransform().SetPosition({0, 10, 0});
        o.AddComponent<BoxCollider>().SetSize({2, 1, 4});
        auto& body = o.AddComponent<RigidBody>();
        body.SetUseGravity(false);
        body.SetCenterOfMass({0, -0.4f, 0.5f});
    }
    auto& body = *o.GetComponent<RigidBody>();
    EXPECT_NEAR(Vector3::Distance(body.WorldCenterOfMass(), {0, 9.6f, 0.5f}), 0.0f, 1e-5f);
    body.AddForceAtPosition({0, 0, 50}, body.WorldCenterOfMass(), ForceMode::Impulse);
    Step(5);
    EXPECT_LT(body.AngularVelocity().Magnitude(), 1e-4f)
        << "a push through the centre of mass does not turn it";
    // Shows that the push did act, so the missing spin is not just a missing force.
    EXPECT_GT(body.Velocity().z, 1.0f);
    // A push through the object's origin, 0.4 m above the centre of mass, pitches it forward.
    body.AddForceAtPosition({0, 0, 50}, o.GetTransform().Position(), ForceMode::Impulse);
    Step(1);
    // The arm from the centre of mass to the origin is (0, 0.4, -0.5); crossed with (0, 0, 50) it
    // gives (20, 0, 0), a positive pitch.
    EXPECT_GT(body.AngularVelocity().x, 0.1f);
    EXPECT_NEAR(Vector3::Distance(body.Position(), o.GetTransform().Position()), 0.0f, 1e-4f)
        << "the object's pose is written back, not the centre of mass";
}

TEST_F(RigidBodyTest, TeleportPlacesAndStopsTheBody) {
    Ground();
    SceneObject& car = Box("Car", {0, 0.5f, 0});
    auto& body = *car.GetComponent<RigidBody>();
    body.SetVelocity({10, 0, 5});
    body.SetAngularVelocity({0, 3, 0});
    Step(3);
    // The velocities and the transform are read straight afterwards, with no step between, so
    // Teleport itself must update them.
    body.Teleport({20, 1.0f, -5}, Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(body.Velocity(), Vector3::Zero());
    EXPECT_EQ(body.AngularVelocity(), Vector3::Zero());
    EXPECT_NEAR(Vector3::Distance(car.GetTransform().Position(), {20, 1.0f, -5}), 0.0f, 1e-5f);
    // A step could write a stale pose back over the transform; x is checked because gravity
    // changes only the height.
    Step(1);
    EXPECT_NEAR(car.GetTransform().Position().x, 20.0f, 1e-3f) << "the world kept the new pose";
    EXPECT_NEAR(car.GetTransform().EulerAngles().y, 90.0f, 0.5f);
}

TEST_F(RigidBodyTest, MovingTheTransformFromGameCodeMovesTheBody) {
    SceneObject& box = Box("Box", {0, 10, 0});
    auto& body = *box.GetComponent<RigidBody>();
    body.SetUseGravity(false);
    body.SetVelocity({1, 0, 0});
    Step(1);
    // Unlike Teleport, a transform edit keeps the velocity: the next step starts at 50 and adds 1
    // m/s * 0.02 s, giving 50.02.
    box.GetTransform().SetPosition({50, 10, 0});
    Step(1);
    EXPECT_NEAR(box.GetTransform().Position().x, 50.02f, 1e-3f) << "teleported, velocity kept";
    EXPECT_NEAR(body.Velocity().x, 1.0f, 1e-4f);
}

TEST_F(RigidBodyTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    Ground();
    SceneObject& pusher = scene().CreateObject("Pusher");
    {
        Scene::Batch batch(scene());
        pusher.GetTransform().SetPosition({-2, 0.5f, 0});
        pusher.AddComponent<BoxCollider>();
        pusher.AddComponent<RigidBody>().SetKinematic(true);
    }
    SceneObject& crate = Box("Crate", {0, 0.5f, 0});
    Step(5);
    for (int i = 0; i < 60; ++i) {
        // Moved in small steps so that the pusher meets the crate on the way: 60 * 0.05 = 3 m
        // takes it from -2 to 1, and a single jump would land it beyond the crate's start at 0.
        pusher.GetTransform().Translate({0.05f, 0, 0});  // 2.5 m/s
        Step(1);
    }
    EXPECT_NEAR(pusher.GetTransform().Position().x, 1.0f, 1e-4f) << "gravity does not move a kinematic body";
    EXPECT_NEAR(pusher.GetTransform().Position().y, 0.5f, 1e-4f);
    EXPECT_GT(crate.GetTransform().Position().x, 1.5f) << "the crate was pushed ahead";
}

TEST_F(RigidBodyTest, DragSlowsTheBodyDown) {
    SceneObject& box = Box("Box", {0, 10, 0});
    auto& body = *box.GetComponent<RigidBody>();
    body.SetUseGravity(false);
    body.SetDrag(1.0f);
    body.SetVelocity({10, 0, 0});
    Step(50);
    // Drag decays speed as exp(-drag * t), about 3.68 m/s after one second. The tolerance leaves
    // room for stepwise damping: 10 * 0.98^50 is about 3.64.
    EXPECT_NEAR(body.Velocity().x, 10.0f * std::exp(-1.0f), 0.1f);
}

TEST_F(RigidBodyTest, ForcesAddedDuringTheStepAct) {
    // What a car does: push from its OnPhysicsStep.
    struct Thruster : Component {
        // Adds the force anew in every step, each push worth 10 N / 2 kg * 0.02 s = 0.1 m/s.
        void OnPhysicsStep() override { GetComponent<RigidBody>()->AddForce({0, 0, 10}); }
    };
    SceneObject& box = Box("Box", {0, 10, 0}, {1, 1, 1}, 2.0f);
    box.GetComponent<RigidBody>()->SetUseGravity(false);
    box.AddComponent<Thruster>();
    Step(50);
    // The tolerance is half of one step's gain, so a push lost or counted twice in a single step
    // would fail.
    EXPECT_NEAR(box.GetComponent<RigidBody>()->Velocity().z, 5.0f, 0.05f) << "10 N on 2 kg for one second";
}

}  // namespace
}  // namespace physics_test
