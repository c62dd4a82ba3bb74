/*
 * Checks the race camera first through its static formulas, then as a component in a scene that is
 * stepped frame by frame. The scene tests build a camera and an object tagged Player, run Frames,
 * and read the camera's transform or field of view afterwards. The first frame snaps the camera
 * into place and later ones ease it, so the number of frames run matters to what a test may
 * expect. At yaw 0 a car faces +z, so "behind" is negative z in most of the numbers here. Walls,
 * vans and the player's own body are box colliders, told apart by layer and by whose object they
 * are on.
 */
#include "game/vehicle/race_camera.h"

#include <cmath>
#include <string>

#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "visuals_fixture.h"

namespace visuals_test {
namespace {

using engine::Vector3;
using game::RaceCamera;

// The arguments are the speed in km/h, the view at rest, the view at full speed, and the speed at
// which that is reached. Past 220 the result stays at 74.
TEST(RaceCameraMathTest, FieldOfViewWidensWithSpeedBetweenItsLimits) {
    EXPECT_FLOAT_EQ(RaceCamera::FieldOfViewForSpeed(0, 58, 74, 220), 58.0f);
    EXPECT_FLOAT_EQ(RaceCamera::FieldOfViewForSpeed(220, 58, 74, 220), 74.0f);
    EXPECT_FLOAT_EQ(RaceCamera::FieldOfViewForSpeed(400, 58, 74, 220), 74.0f);
    // Reversing reads the same as going forward.
    EXPECT_FLOAT_EQ(RaceCamera::FieldOfViewForSpeed(-110, 58, 74, 220),
                    RaceCamera::FieldOfViewForSpeed(110, 58, 74, 220));
    // Begins below any real view angle, so the first comparison holds and the loop then proves
    // that the view never narrows as speed rises.
    float last = 0.0f;
    for (float kmh = 0; kmh <= 220; kmh += 20) {
        float fov = RaceCamera::FieldOfViewForSpeed(kmh, 58, 74, 220);
        EXPECT_GE(fov, last);
        last = fov;
    }
}

TEST(RaceCameraMathTest, ChasePositionIsBehindTheHeading) {
    auto near = [](Vector3 a, Vector3 b) { return Vector3::Distance(a, b) < 1e-4f; };
    EXPECT_TRUE(near(RaceCamera::ChasePosition({0, 0, 0}, 0, 6, 2), {0, 2, -6}));
    // Yaw 90 faces +x, so 6 m behind takes x from 10 to 4, and 2 m of height takes y from 1 to 3.
    EXPECT_TRUE(near(RaceCamera::ChasePosition({10, 1, 0}, 90, 6, 2), {4, 3, 0}));
    EXPECT_TRUE(near(RaceCamera::ChasePosition({0, 0, 0}, 180, 6, 2), {0, 2, 6}));
    // The result falls off with the product of the two arguments: 2 * 0.5 gives exp(-1), about
    // 0.37, and a zero step gives exactly 1.
    EXPECT_FLOAT_EQ(RaceCamera::Damping(5, 0), 1.0f);
    EXPECT_NEAR(RaceCamera::Damping(2, 0.5f), std::exp(-1.0f), 1e-6f);
}

class RaceCameraTest : public VisualsTest {
protected:
    // The Camera is added before the RaceCamera, so it is already on the object that the
    // RaceCamera joins and reaches through GetCamera.
    RaceCamera& MakeCamera() {
        engine::Scene::Batch batch(scene());
        engine::SceneObject& o = scene().CreateObject("Camera");
        o.AddComponent<engine::Camera>();
        return o.AddComponent<RaceCamera>();
    }
    // The tag is what the camera finds its target by. The object has no collider or body, so it
    // stays where it is put unless a test adds them; yaw is in degrees.
    engine::SceneObject& MakePlayer(Vector3 position, float yaw) {
        engine::SceneObject& player = scene().CreateObject("PlayerCar");
        player.tag = "Player";
        player.GetTransform().SetPositionAndRotation(position, engine::Quaternion::Euler(0, yaw, 0));
        return player;
    }
};

TEST_F(RaceCameraTest, ChaseFindsThePlayerAndSettlesBehindItsHeading) {
    RaceCamera& camera = MakeCamera();
    MakePlayer({20, 0, 5}, 90);
    Frames(1);
    const engine::Transform& t = camera.GetTransform();
    // The first frame snaps into place behind the car, looking at it.
    EXPECT_NEAR(t.Position().x, 20 - camera.distance, 1e-3f);
    EXPECT_NEAR(t.Position().z, 5, 1e-3f);
    EXPECT_GT(t.Forward().x, 0.9f);
    EXPECT_EQ(camera.target, scene().FindWithTag("Player"));
}

TEST_F(RaceCameraTest, ChaseLagsBehindATurnThenCatchesUp) {
    RaceCamera& camera = MakeCamera();
    engine::SceneObject& player = MakePlayer({0, 0, 0}, 0);
    Frames(1);
    // The place behind the car jumps from (0, -distance) to (-distance, 0) in x and z. One frame
    // later the camera must still be more than a metre back in z and half a metre short in x; 150
    // frames bring it within 5 cm.
    player.GetTransform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
    Frames(1);
    // One frame after a sharp turn the camera has swung only part of the way round.
    Vector3 p = camera.GetTransform().Position();
    EXPECT_LT(p.z, -1.0f);
    EXPECT_GT(p.x, -camera.distance + 0.5f);
    Frames(150);
    p = camera.GetTransform().Position();
    EXPECT_NEAR(p.x, -camera.distance, 0.05f);
    EXPECT_NEAR(p.z, 0.0f, 0.05f);
}

TEST_F(RaceCameraTest, AWallBehindTheCarPullsTheCameraInFrontOfIt) {
    {
        engine::Scene::Batch batch(scene());
        engine::SceneObject& wall = scene().CreateObject("Wall");
        wall.SetLayer(engine::Layers::NameToLayer("Boundaries"));
        // The box is 6 m tall around y = 1, so it spans from -2 to 4, and its half depth of 0.25
        // puts the near face at z = -2.75.
        wall.GetTransform().SetPosition({0, 1, -3});
        wall.AddComponent<engine::BoxCollider>().SetSize({20, 6, 0.5f});
    }
    RaceCamera& camera = MakeCamera();
    MakePlayer({0, 0, 0}, 0);
    Frames(2);
    // The wall's near face is 2.75 m behind the car: the camera stays on the car's side of it.
    EXPECT_GT(camera.GetTransform().Position().z, -2.75f);
    EXPECT_LT(camera.GetTransform().Position().z, 0.0f);
}

// A van parked close behind the player's car, at several distances: the camera looks over it or stops
// short of it, and never ends inside its body.
class CarParkedBehindTest : public RaceCameraTest, public ::testing::WithParamInterface<float> {};

TEST_P(CarParkedBehindTest, NeverSwallowsTheCamera) {
    const float behind = GetParam();
    {
        // Half the van's 4 m length is added, so the parameter is the gap from the car's origin to
        // the van's near face. At 0.3 the centre is at z = -2.3 and the body runs from -0.3 to
        // -4.3. A centre height of 1.4 stands the 2.8 m body on y = 0.
        const Vector3 centre{0.0f, 1.4f, -behind - 2.0f};
        const Vector3 size{2.0f, 2.8f, 4.0f};
        {
            engine::Scene::Batch batch(scene());
            engine::SceneObject& van = scene().CreateObject("Van");
            van.SetLayer(engine::Layers::NameToLayer("Vehicle"));
            van.GetTransform().SetPosition(centre);
            van.AddComponent<engine::BoxCollider>().SetSize(size);
        }
        RaceCamera& camera = MakeCamera();
        MakePlayer({0, 0, 0}, 0);
        // Each frame is checked, not just the last, because a camera easing towards a good place
        // could pass through the van on its way.
        for (int frame = 0; frame < 60; ++frame) {
            Frames(1);
            const Vector3 p = camera.GetTransform().Position() - centre;
            // The van is not rotated, so the world axes are the box's own, and a point is inside
            // only if it is within half the size on all three.
            const bool inside = std::fabs(p.x) < size.x * 0.5f && std::fabs(p.y) < size.y * 0.5f &&
                                std::fabs(p.z) < size.z * 0.5f;
            ASSERT_FALSE(inside) << "van " << behind << " m behind, frame " << frame;
            // Still looking at the player's car.
            Vector3 toCar = Vector3{0, camera.lookHeight, 0} - camera.GetTransform().Position();
            // A dot product of 0.99 between unit vectors allows about 8 degrees off the car.
            ASSERT_GT(Vector3::Dot(camera.GetTransform().Forward(), toCar.Normalized()), 0.99f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Distances, CarParkedBehindTest,
                         ::testing::Values(0.3f, 2.0f, 3.2f, 4.5f, 6.5f, 8.5f));

// The chase view clips away everything nearer than 2.3 m. Pushed in by a wall close behind the car, or
// by a car stopped at its bumper (a car at a standstill with the field queuing behind it), the camera
// keeps every corner of the player's body beyond that plane, and still looks at the car.
TEST_F(RaceCameraTest, ThePlayersWholeCarStaysBeyondTheNearClipPlane) {
    struct Case {
        const char* what;
        const char* layer;  // nullptr: nothing behind the car
        Vector3 centre, size;
    };
    // The distances in the names have different starting points. The first wall's near face is
    // 2.75 m from the car's origin; the tall wall's is at z = -3.25, about 1.1 m from the rear of
    // a body that ends at -2.15. The van's is at -2.5, leaving 0.35 m.
    const Case cases[] = {
        {"an open road", nullptr, {}, {}},
        {"a wall 2.75 m behind", "Boundaries", {0, 1, -3}, {20, 6, 0.5f}},
        {"a tall wall 1 m behind", "Boundaries", {0, 2, -3.5f}, {20, 4, 0.5f}},
        {"a van at the bumper", "Vehicle", {0, 1.4f, -4.5f}, {2, 2.8f, 4}},
    };
    const Vector3 body{1.8f, 0.75f, 4.3f};
    const Vector3 bodyCentre{0, 0.62f, 0};
    for (const Case& c : cases) {
        // Each case is bracketed by SetUp and TearDown so that it does not meet the objects of the
        // one before. gtest's own calls surround the whole loop, so both functions must bear being
        // run twice in a row.
        SetUp();
        if (c.layer != nullptr) {
            engine::Scene::Batch batch(scene());
            engine::SceneObject& obstacle = scene().CreateObject("Obstacle");
            obstacle.SetLayer(engine::Layers::NameToLayer(c.layer));
            obstacle.GetTransform().SetPosition(c.centre);
            obstacle.AddComponent<engine::BoxCollider>().SetSize(c.size);
        }
        RaceCamera& camera = MakeCamera();
        engine::SceneObject& player = MakePlayer({0, 0, 0}, 0);
        {
            engine::Scene::Batch batch(scene());
            auto& box = player.AddComponent<engine::BoxCollider>();
            box.SetCenter(bodyCentre);
            box.SetSize(body);
        }
        Frames(1);
        // The first frame has placed the camera by now; the 30 frames after this are the ones that
        // have to respect the 2.3 m plane.
        camera.GetCamera()->nearClip = 2.3f;
        Frames(30);
        const engine::Transform& t = camera.GetTransform();
        for (float x : {-0.5f, 0.5f})
            for (float y : {-0.5f, 0.5f})
                for (float z : {-0.5f, 0.5f}) {
                    const Vector3 corner = bodyCentre + Vector3{x * body.x, y * body.y, z * body.z};
                    // The dot product gives a corner's depth along the view direction, which is
                    // what the near plane cuts by. Straight-line distance would let a corner far
                    // to the side pass while it is clipped.
                    EXPECT_GT(Vector3::Dot(corner - t.Position(), t.Forward()), 2.3f)
                        << c.what << ": corner " << x << "," << y << "," << z << " is clipped";
                }
        Vector3 toCar = Vector3{0, camera.lookHeight, 0} - t.Position();
        EXPECT_GT(Vector3::Dot(t.Forward(), toCar.Normalized()), 0.99f) << c.what;
        // Being outside the box is not enough for a wall, as a camera beyond it would pass too, so
        // walls get the second check below.
        if (c.layer != nullptr) {
            const Vector3 p = t.Position() - c.centre;
            EXPECT_FALSE(std::fabs(p.x) < c.size.x * 0.5f && std::fabs(p.y) < c.size.y * 0.5f &&
                         std::fabs(p.z) < c.size.z * 0.5f)
                << c.what << ": the camera is inside it";
            // In front of a wall, or over its top looking down: never behind it.
            if (std::string(c.layer) == "Boundaries") {
                EXPECT_TRUE(t.Position().z > c.centre.z + c.size.z * 0.5f ||
                            t.Position().y > c.centre.y + c.size.y * 0.5f)
                    << c.what << ": the camera went behind it, at " << t.Position().y << ","
                    << t.Position().z;
            }
        }
        // The checks in this loop are EXPECTs, which do not return, so this is reached even after
        // a failed case.
        TearDown();
    }
}

// The player's car does not count: its own body around the look point is never "another car".
TEST_F(RaceCameraTest, ThePlayersOwnBodyDoesNotPushTheCamera) {
    RaceCamera& camera = MakeCamera();
    engine::SceneObject& player = MakePlayer({0, 0.5f, 0}, 0);
    {
        engine::Scene::Batch batch(scene());
        // The same layer as the parked vans, so the layer alone cannot tell the player's car from
        // an obstacle. The camera has to recognise the body as its target's own.
        player.SetLayer(engine::Layers::NameToLayer("Vehicle"));
        player.AddComponent<engine::BoxCollider>().SetSize({1.8f, 1.4f, 4.0f});
        // Kinematic, so gravity does not pull the car down, and the expected height can be counted
        // from its starting y of 0.5.
        player.AddComponent<engine::RigidBody>().SetKinematic(true);
    }
    Frames(2);
    EXPECT_NEAR(camera.GetTransform().Position().z, -camera.distance, 1e-3f);
    EXPECT_NEAR(camera.GetTransform().Position().y, 0.5f + camera.height, 1e-3f);
}

TEST_F(RaceCameraTest, FirstPersonUsesTheCarsOwnEyeWhenItHasOne) {
    RaceCamera& camera = MakeCamera();
    engine::SceneObject& player = MakePlayer({5, 0, 5}, 45);
    {
        engine::Scene::Batch batch(scene());
        // The eye is a child of the car, so its position is local and turns with the car's 45
        // degrees; TransformPoint below gives the same point in the world.
        scene().CreateObject("DriverEye", &player).GetTransform().localPosition = {0, 0.9f, 0.3f};
    }
    camera.mode = RaceCamera::Mode::FirstPerson;
    Frames(1);
    Vector3 eye = player.GetTransform().TransformPoint({0, 0.9f, 0.3f});
    EXPECT_LT(Vector3::Distance(camera.GetTransform().Position(), eye), 1e-4f);
}

// Driving the starter car flat out (about 120 km/h) opens the chase view well beyond its resting width.
TEST_F(RaceCameraTest, TheChaseViewWidensAsTheCarSpeedsUp) {
    Ground();
    RaceCamera& camera = MakeCamera();
    game::ArcadeCar& car = CarWithWheels();
    car.Object().tag = "Player";
    car.controllable = true;
    game::RaceLink::raceStarted = true;
    // Lets the car and the view settle before the resting width is measured.
    Frames(20);
    const float rest = camera.GetCamera()->fieldOfView;
    EXPECT_NEAR(rest, camera.restFieldOfView, 0.5f);
    for (int i = 0; i < 150; ++i) {
        // Set anew before every frame so that drag or grip cannot slow the car while the view
        // eases open. 120 km/h is 33.3 m/s.
        car.rb->SetVelocity(car.GetTransform().Forward() * (120.0f / 3.6f));
        Frames(1);
    }
    EXPECT_GT(camera.GetCamera()->fieldOfView, rest + 12.0f);
    EXPECT_LE(camera.GetCamera()->fieldOfView, camera.fullSpeedFieldOfView);
}

TEST_F(RaceCameraTest, FirstPersonSitsAtTheDriversEye) {
    RaceCamera& camera = MakeCamera();
    engine::SceneObject& player = MakePlayer({5, 0, 5}, 45);
    camera.mode = RaceCamera::Mode::FirstPerson;
    Frames(1);
    // This car has no DriverEye child, so the camera falls back on its own eyeOffset, taken in the
    // car's local space.
    Vector3 eye = player.GetTransform().TransformPoint(camera.eyeOffset);
    EXPECT_LT(Vector3::Distance(camera.GetTransform().Position(), eye), 1e-4f);
    EXPECT_GT(Vector3::Dot(camera.GetTransform().Forward(), player.GetTransform().Forward()), 0.999f);
}

}  // namespace
}  // namespace visuals_test

namespace visuals_test {
namespace {

TEST_F(RaceCameraTest, WaitsOnTheGridShotUntilThePlayersCarIsActive) {
    RaceCamera& camera = MakeCamera();
    camera.waitForPlayerCarActive = true;
    camera.GetTransform().SetPosition({50, 20, 50});
    MakePlayer({0, 0, 0}, 0);
    Frames(3);
    // The player already exists, so only the wait holds the camera back. Exact equality is right
    // because the transform must not be touched at all.
    EXPECT_EQ(camera.GetTransform().Position(), (Vector3{50, 20, 50}));
    game::RaceLink::onPlayerCarActive.Raise();
    // A single frame is enough although the shot is over 70 m from the car: once released, the
    // camera snaps into place and does not ease across.
    Frames(1);
    EXPECT_NEAR(camera.GetTransform().Position().z, -camera.distance, 1e-3f);
}

}  // namespace
}  // namespace visuals_test
