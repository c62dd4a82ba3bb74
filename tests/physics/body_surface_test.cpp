// How a body meets what it slides over and what knocks it: the friction of its colliders, the scale of
// its pitch, yaw and roll inertia, a flat triangle mesh that stays flat at its inner edges, a wall of
// mesh panels that pushes only sideways, and side hits that push and turn a car-like body without
// tipping it.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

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

// A wall along z at x = 0, facing -x, 1.4 m high and 0.5 m thick, of panels 5 m long that turn a little
// towards the road one after the other (the outside of a bend), as the tracks build theirs.
std::shared_ptr<Mesh> PanelWall() {
    auto mesh = std::make_shared<Mesh>();
    const float height = 1.4f, thickness = 0.5f, panel = 2.0f;
    for (int i = 0; i < 100; ++i) {
        const float z0 = i * panel - 100.0f, z1 = z0 + panel;
        const float x0 = -0.0004f * i * i, x1 = -0.0004f * (i + 1) * (i + 1);
        const Vector3 in0{x0, -0.3f, z0}, in1{x1, -0.3f, z1}, up{0, height + 0.3f, 0}, out{thickness, 0, 0};
        mesh->AddQuad(in1, in1 + up, in0 + up, in0, Color::White());                          // road side
        mesh->AddQuad(in0 + out, in0 + out + up, in1 + out + up, in1 + out, Color::White());  // back
        mesh->AddQuad(in1 + up, in1 + out + up, in0 + out + up, in0 + up, Color::White());    // top
    }
    return mesh;
}

// A car's body: a box riding 0.3 m above the road on wheels the test leaves out (no gravity), with its
// centre of mass low and the inertia of the game's cars.
RigidBody& CarBody(PhysicsTest& test, SceneObject& box, bool sideContactsAtCentreHeight) {
    auto& body = *box.GetComponent<RigidBody>();
    body.SetUseGravity(false);
    body.SetFriction(0.05f);
    body.SetCenterOfMass({0, -0.5f, 0});
    body.SetInertiaScale({3, 1, 3});
    body.SetSideContactsAtCentreHeight(sideContactsAtCentreHeight);
    (void)test;
    return body;
}

struct Tumble {
    float highestRise = 0.0f;  // m above the start
    float fastestTip = 0.0f;   // rad/s about a level axis (roll or pitch)
    float fastestUp = 0.0f;    // m/s
};

void Watch(const RigidBody& body, float startY, Tumble& t) {
    const Vector3 w = body.AngularVelocity();
    t.highestRise = std::max(t.highestRise, body.Position().y - startY);
    t.fastestTip = std::max(t.fastestTip, std::sqrt(w.x * w.x + w.z * w.z));
    t.fastestUp = std::max(t.fastestUp, body.Velocity().y);
}

// A car that runs wide at 200 km/h and scrapes the wall at 10 degrees, the crash that threw cars over the
// walls: only the wall's push at the car's centre height keeps it from tipping, and with or without it the
// wall pushes only sideways (no kick up at the panels' seams and diagonals) and stops the car going through.
// The same whether the wall is cut into small chunks or is one (the car's contacts with the whole wall then
// share one manifold).
struct WallScrapeCase {
    bool atCentreHeight;
    bool oneChunk;
};

class WallScrape : public BodySurfaceTest, public ::testing::WithParamInterface<WallScrapeCase> {};

TEST_P(WallScrape, TheWallPushesTheCarBackSidewaysAndAtCentreHeightItDoesNotTip) {
    const bool atCentreHeight = GetParam().atCentreHeight;
    SceneObject& wall = scene().CreateObject("Wall");
    {
        Scene::Batch batch(scene());
        auto& collider = wall.AddComponent<MeshCollider>(PanelWall());
        collider.SetChunkSize(16.0f);
        collider.SetOneChunk(GetParam().oneChunk);
    }
    SceneObject& car = Box("Car", {-1.2f, 0.7f, -90.0f}, {1.9f, 0.8f, 4.4f}, 1300.0f);
    car.GetTransform().SetRotation(Quaternion::Euler(0, 10, 0));
    RigidBody& body = CarBody(*this, car, atCentreHeight);
    Step(1);
    body.SetVelocity(Vector3{std::sin(0.17f), 0.0f, std::cos(0.17f)} * 55.0f);
    body.SetAngularVelocity(Vector3::Zero());
    Tumble t;
    float deepest = 0.0f;
    for (int i = 0; i < 50; ++i) {
        Step(1);
        Watch(body, 0.7f, t);
        deepest = std::max(deepest, car.GetTransform().Position().x + 0.95f);
    }
    EXPECT_LT(t.fastestUp, 1.0f) << "kicked up by the wall";
    EXPECT_LT(t.highestRise, 0.3f);
    EXPECT_LT(deepest, 0.4f) << "went into the wall";
    EXPECT_LE(body.Velocity().x, 0.5f) << "the wall pushed it back";
    EXPECT_GT(body.Velocity().z, 30.0f) << "it slid on along the wall";
    if (atCentreHeight)
        EXPECT_LT(t.fastestTip, 0.5f) << "tipped by the wall";
    else
        EXPECT_GT(t.fastestTip, 1.0f) << "the scrape tips a body that does not ask for centre height";
}

INSTANTIATE_TEST_SUITE_P(CentreHeight, WallScrape,
                         ::testing::Values(WallScrapeCase{true, false}, WallScrapeCase{false, false},
                                           WallScrapeCase{true, true}, WallScrapeCase{false, true}),
                         [](const auto& info) {
                             return std::string(info.param.atCentreHeight ? "AtCentreHeight"
                                                                          : "WhereTheyTouch") +
                                    (info.param.oneChunk ? "OneChunk" : "Chunked");
                         });

// Two wall faces meeting at a right angle (x = 0 facing -x, z = 0 facing -z), in one chunk.
std::shared_ptr<Mesh> WallCorner() {
    auto mesh = std::make_shared<Mesh>();
    const float low = -0.3f, high = 1.4f, length = 40.0f;
    mesh->AddQuad({0, low, -length}, {0, high, -length}, {0, high, 0}, {0, low, 0}, Color::White());
    mesh->AddQuad({-length, low, 0}, {0, low, 0}, {0, high, 0}, {-length, high, 0}, Color::White());
    return mesh;
}

// A car driven nose first at 50 km/h into a corner of the walls and kept at full throttle, touching both
// faces at once: both hold it, though its contacts with the two faces are points of one manifold.
TEST_F(BodySurfaceTest, ACarInACornerOfAOneChunkWallIsHeldByBothFaces) {
    SceneObject& wall = scene().CreateObject("Walls");
    {
        Scene::Batch batch(scene());
        wall.AddComponent<MeshCollider>(WallCorner()).SetOneChunk(true);
    }
    SceneObject& car = Box("Car", {-6.0f, 0.7f, -6.0f}, {1.9f, 0.8f, 4.4f}, 1300.0f);
    car.GetTransform().SetRotation(Quaternion::Euler(0, 45, 0));
    RigidBody& body = CarBody(*this, car, true);
    Step(1);
    const Vector3 intoTheCorner = Vector3{1.0f, 0.0f, 1.0f}.Normalized();
    body.SetVelocity(intoTheCorner * 14.0f);
    Tumble t;
    float furthestX = -1e9f, furthestZ = -1e9f;
    for (int i = 0; i < 150; ++i) {
        body.AddForce(intoTheCorner * 1300.0f * 6.0f);  // still at full throttle
        Step(1);
        Watch(body, 0.7f, t);
        furthestX = std::max(furthestX, car.GetTransform().Position().x);
        furthestZ = std::max(furthestZ, car.GetTransform().Position().z);
    }
    // At 45 degrees each front corner of the nose lies 2.23 m from the centre along one axis: held, the
    // centre stays that far back from both faces.
    EXPECT_LT(furthestX, -1.0f) << "went through the face across x";
    EXPECT_LT(furthestZ, -1.0f) << "went through the face across z";
    EXPECT_LT(t.highestRise, 0.3f) << "climbed the corner";
    EXPECT_LT(t.fastestTip, 0.5f);
}

TEST_F(BodySurfaceTest, TwoCarsThatMeetSideOnPushEachOtherWithoutOverlapOrTipping) {
    // A car at 20 m/s into the side of a stopped one, its nose a little ahead of the other's centre.
    SceneObject& a = Box("Hitter", {-3.0f, 0.7f, 0.8f}, {1.9f, 0.8f, 4.4f}, 1300.0f);
    SceneObject& b = Box("Hit", {0.0f, 0.7f, 0.0f}, {1.9f, 0.8f, 4.4f}, 1300.0f);
    a.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    RigidBody& hitter = CarBody(*this, a, true);
    RigidBody& hit = CarBody(*this, b, true);
    Step(1);
    hitter.SetVelocity({20, 0, 0});
    Tumble ta, tb;
    float closest = 1e9f;
    for (int i = 0; i < 100; ++i) {
        Step(1);
        Watch(hitter, 0.7f, ta);
        Watch(hit, 0.7f, tb);
        // The hitter's nose is 2.2 m ahead of its centre, the other's side 0.95 m from its centre.
        closest = std::min(closest, hit.Position().x - hitter.Position().x);
    }
    EXPECT_GT(closest, 2.2f + 0.95f - 0.15f) << "the cars went into each other";
    EXPECT_GT(hit.Velocity().x, 5.0f) << "the hit car was pushed";
    EXPECT_LT(hitter.Velocity().x, 15.0f) << "the hitter was slowed";
    EXPECT_GT(std::fabs(hit.AngularVelocity().y), 0.05f) << "an off-centre hit spins the other car";
    for (const Tumble* t : {&ta, &tb}) {
        EXPECT_LT(t->fastestTip, 0.3f) << "tipped by the other car";
        EXPECT_LT(t->highestRise, 0.2f);
    }
}

TEST_F(BodySurfaceTest, SideContactsAtCentreHeightSurviveARebuildAndAreOffByDefault) {
    SceneObject& box = Box("Crate", {0, 5, 0});
    auto& body = *box.GetComponent<RigidBody>();
    EXPECT_FALSE(body.SideContactsAtCentreHeight());
    body.SetSideContactsAtCentreHeight(true);
    body.SetMass(3.0f);  // rebuilds the body in the world
    EXPECT_TRUE(body.SideContactsAtCentreHeight());
}

}  // namespace
}  // namespace physics_test
