// How a body meets what it slides over and what knocks it: the friction of its colliders, the scale of
// its pitch, yaw and roll inertia, and a flat triangle mesh that stays flat at its inner edges.

#include <cmath>
#include <memory>

#include "engine/mesh.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigid_body.h"
#include "physics/physics_fixture.h"

namespace physics_test {
namespace {

using BodySurfaceTest = PhysicsTest;

// A box sliding at 5 m/s over the ground (friction 0.6) for one second, by the body's friction.
struct SlideCase {
    float friction;
    float minSpeed;
    float maxSpeed;
};

class SlideByFriction : public BodySurfaceTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(SlideByFriction, SlowsAsTheTwoSidesFrictionTogether) {
    const SlideCase& c = GetParam();
    Ground();
    SceneObject& box = Box("Crate", {0, 0.5f, 0}, {1, 1, 1}, 10.0f);
    auto& body = *box.GetComponent<RigidBody>();
    body.SetFriction(c.friction);
    EXPECT_FLOAT_EQ(body.Friction(), c.friction);
    Step(5);  // settle on the ground
    body.SetVelocity({0, 0, 5});
    Step(50);
    const float speed = body.Velocity().Magnitude();
    EXPECT_GE(speed, c.minSpeed) << "friction " << c.friction;
    EXPECT_LE(speed, c.maxSpeed) << "friction " << c.friction;
}

// 0.6 against 0.6 is 0.36 (3.5 m/s^2, 1.5 m/s left); 0.05 against 0.6 costs about 0.3 m/s.
INSTANTIATE_TEST_SUITE_P(Cases, SlideByFriction,
                         ::testing::Values(SlideCase{0.6f, 1.2f, 1.8f}, SlideCase{0.05f, 4.5f, 4.9f},
                                           SlideCase{0.0f, 4.95f, 5.01f}));

TEST_F(BodySurfaceTest, NegativeFrictionIsNone) {
    SceneObject& box = Box("Crate", {0, 5, 0});
    auto& body = *box.GetComponent<RigidBody>();
    body.SetFriction(-1.0f);
    EXPECT_EQ(body.Friction(), 0.0f);
}

TEST_F(BodySurfaceTest, InertiaScaleSlowsOnlyTheScaledAxes) {
    // The same knock, off the centre, on two boxes: one with three times the pitch and roll inertia.
    auto knock = [this](const char* name, Vector3 scale, Vector3 x) {
        SceneObject& box = Box(name, x, {2, 1, 4}, 10.0f);
        auto& body = *box.GetComponent<RigidBody>();
        body.SetUseGravity(false);
        body.SetInertiaScale(scale);
        return &body;
    };
    RigidBody* plain = knock("Plain", {1, 1, 1}, {0, 10, 0});
    RigidBody* heavy = knock("Heavy", {3, 1, 3}, {20, 10, 0});
    EXPECT_EQ(heavy->InertiaScale(), Vector3(3, 1, 3));
    for (RigidBody* body : {plain, heavy}) {
        const Vector3 c = body->WorldCenterOfMass();
        // Up at the nose (pitch), sideways at the tail (yaw), up at the right side (roll).
        body->AddForceAtPosition({0, 10, 0}, c + Vector3{0, 0, 2}, ForceMode::Impulse);
        body->AddForceAtPosition({10, 0, 0}, c + Vector3{0, 0, -2}, ForceMode::Impulse);
        body->AddForceAtPosition({0, 10, 0}, c + Vector3{1, 0, 0}, ForceMode::Impulse);
    }
    Step(1);
    const Vector3 a = plain->AngularVelocity(), b = heavy->AngularVelocity();
    EXPECT_NEAR(b.x, a.x / 3.0f, std::fabs(a.x) * 0.05f) << "pitch";
    EXPECT_NEAR(b.y, a.y, std::fabs(a.y) * 0.05f) << "yaw is not scaled";
    EXPECT_NEAR(b.z, a.z / 3.0f, std::fabs(a.z) * 0.05f) << "roll";
    EXPECT_NEAR((heavy->Velocity() - plain->Velocity()).Magnitude(), 0.0f, 1e-3f) << "mass is unchanged";
    heavy->SetInertiaScale({0, -2, 1});
    EXPECT_EQ(heavy->InertiaScale(), Vector3(1, 1, 1)) << "only positive scales";
}

// A flat floor of many small triangles, cut into pieces as every mesh collider is.
std::shared_ptr<Mesh> FineFloor(float size, float cell) {
    auto mesh = std::make_shared<Mesh>();
    const int n = static_cast<int>(size / cell);
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x)
            mesh->vertices.push_back(
                {{x * cell - size / 2, 0.0f, z * cell - size / 2}, {0, 1, 0}, Color::White()});
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            const std::uint32_t a = z * (n + 1) + x, b = a + 1, c = a + n + 1, d = c + 1;
            mesh->indices.insert(mesh->indices.end(), {a, c, b, b, c, d});
        }
    return mesh;
}

TEST_F(BodySurfaceTest, FastBoxSlidesOverTheInnerEdgesOfAFlatMesh) {
    SceneObject& floor = scene().CreateObject("Road");
    {
        Scene::Batch batch(scene());
        floor.AddComponent<MeshCollider>(FineFloor(260.0f, 1.0f)).SetChunkSize(16.0f);
    }
    // A slippery car-sized box, tipped a little so that one edge scrapes along the floor first.
    SceneObject& box = Box("Car", {0, 0.0f, -120}, {1.8f, 0.8f, 4.0f}, 1200.0f);
    const float tip = 3.0f * 3.14159265f / 180.0f;
    box.GetTransform().SetRotation(Quaternion::Euler(3.0f, 0.0f, 0.0f));
    box.GetTransform().SetPosition({0.3f, 0.4f * std::cos(tip) + 2.0f * std::sin(tip) + 0.005f, -120});
    auto& body = *box.GetComponent<RigidBody>();
    body.SetFriction(0.05f);
    Step(1);
    body.SetVelocity({0, 0, 50});
    float highest = 0.0f, fastestUp = 0.0f, fastestSpin = 0.0f;
    for (int i = 0; i < 100; ++i) {
        Step(1);
        highest = std::max(highest, box.GetTransform().Position().y);
        fastestUp = std::max(fastestUp, body.Velocity().y);
        fastestSpin = std::max(fastestSpin, body.AngularVelocity().Magnitude());
    }
    EXPECT_LT(highest, 1.0f) << "thrown up at a triangle edge";
    EXPECT_LT(fastestUp, 2.0f);
    EXPECT_LT(fastestSpin, 3.0f);
    EXPECT_GT(body.Velocity().z, 30.0f) << "it slid on, not caught on an edge";
}

}  // namespace
}  // namespace physics_test
