// The menu camera's move between the main view and the garage view: a steady speed, the rotation
// blended angle by angle, a new move taking over from a running one, and a jump when it is already there.

#include "game/progression/garage_cam_manager.h"

#include "engine/transform.h"
#include "ui/ui_fixture.h"

namespace {

using engine::Vector3;

class GarageCamManagerTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Open("Menu", [this](engine::Scene& scene) {
            engine::SceneObject& camera = scene.CreateObject("Camera");
            engine::SceneObject& main = scene.CreateObject("Main");
            engine::SceneObject& garage = scene.CreateObject("Garage");
            main.GetTransform().SetPositionAndRotation({0, 0, 0}, engine::Quaternion::Euler({0, 0, 0}));
            garage.GetTransform().SetPositionAndRotation({0, 0, 50}, engine::Quaternion::Euler({20, 90, 0}));
            cam = &camera.AddComponent<game::GarageCamManager>();
            cam->cam = &camera.GetTransform();
            cam->mainPoint = &main.GetTransform();
            cam->garagePoint = &garage.GetTransform();
        });
        Frames(1);
    }
    Vector3 Position() const { return cam->cam->Position(); }
    game::GarageCamManager* cam = nullptr;
};

TEST_F(GarageCamManagerTest, TheCameraTravelsAtItsSpeedAndArrivesFacingTheGarage) {
    cam->SetGarageCam();  // 50 units at 100 per second: half a second
    RunFor(0.25);
    // About halfway, the turn as far along as the way.
    EXPECT_GT(Position().z, 20.0f);
    EXPECT_LT(Position().z, 30.0f);
    EXPECT_NEAR(cam->cam->EulerAngles().y / 90.0f, Position().z / 50.0f, 1e-3);
    RunFor(0.3);
    EXPECT_NEAR(Position().z, 50.0f, 1e-3);
    EXPECT_NEAR(cam->cam->EulerAngles().x, 20.0f, 1e-2);
    EXPECT_NEAR(cam->cam->EulerAngles().y, 90.0f, 1e-2);
    Frames(2);
    EXPECT_FALSE(cam->IsMoving());
}

TEST_F(GarageCamManagerTest, ANewMoveTakesOverFromTheRunningOne) {
    cam->SetGarageCam();
    RunFor(0.2);
    const float reached = Position().z;
    cam->SetMainMenuCam();
    RunFor(0.05);
    EXPECT_LT(Position().z, reached);
    RunFor(1.0);
    EXPECT_NEAR(Position().z, 0.0f, 1e-3);
}

TEST_F(GarageCamManagerTest, AMoveToWhereTheCameraIsJumpsAtOnce) {
    cam->SetMainMenuCam();
    EXPECT_NEAR(Position().z, 0.0f, 1e-6);
    Frames(3);
    EXPECT_FALSE(cam->IsMoving());
}

}  // namespace
