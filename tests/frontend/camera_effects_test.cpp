// The follow camera, the view switch and the driving effects.

#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "game/vehicle/blur_controller.h"
#include "game/vehicle/blur_manager.h"
#include "game/vehicle/camera_car.h"
#include "game/vehicle/change_camera.h"
#include "game/vehicle/copy_rotation.h"
#include "game/vehicle/race_camera.h"
#include "game/vehicle/random_distortion.h"
#include "visuals_fixture.h"

namespace visuals_test {
namespace {

using engine::Vector2;
using engine::Vector3;

// Exercises the camera and driving effects at two levels: static functions called with plain
// numbers, and components run frame by frame in a scene. The component tests read their results
// from the shared engine::RenderSettings::Current() or from the state of scene objects.
// ChangeCameraTest builds a camera, a player car and a button in SetUp; its tests run a frame,
// raise RaceLink::onPlayerCarActive to apply the saved view, and then click the button or inspect
// what is shown.
TEST(CameraCarTest, StaysPutWithinItsDistanceAndTrailsBeyondIt) {
    // The horizontal offset (3, 4) is 5 long, under the limit of 10, so the point comes back
    // unchanged. The result is a Vector2 whose y carries the world z.
    Vector2 inside = game::CameraCar::FollowPoint({3, 5, 4}, {0, 0, 0}, 10);
    EXPECT_FLOAT_EQ(inside.x, 3);
    EXPECT_FLOAT_EQ(inside.y, 4);
    // Height does not count: only the horizontal plane.
    Vector2 tall = game::CameraCar::FollowPoint({6, 100, 8}, {0, 0, 0}, 10);
    // Horizontally (6, 8) is exactly 10 away, so the limit itself still counts as inside. If the
    // height of 100 counted, x would be pulled in.
    EXPECT_FLOAT_EQ(tall.x, 6);
    // The offset (30, 40) is 50 long, so it is scaled by 10 / 50 and lands at (6, 8), on the
    // circle around the target.
    Vector2 far = game::CameraCar::FollowPoint({30, 0, 40}, {0, 0, 0}, 10);
    EXPECT_NEAR(far.x, 6, 1e-4f);
    EXPECT_NEAR(far.y, 8, 1e-4f);
}

TEST(BlurManagerTest, BlurGrowsOnlyAbove150KmH) {
    struct Case {
        float kmh, max, blur;
    };
    // The expected values follow (kmh - 150) * 0.04 / 150, held at max. So 200 gives 50 * 0.04 /
    // 150 = 0.0133, and 300 gives 0.04, which the smaller max cuts to 0.015. At 900 the line would
    // reach 0.2, and 0.125 caps it.
    const Case cases[] = {{0, 0.015f, 0.0f},     {150, 0.015f, 0.0f},  {200, 0.015f, 0.04f / 3.0f},
                          {300, 0.015f, 0.015f}, {300, 0.125f, 0.04f}, {600, 0.125f, 0.12f},
                          {900, 0.125f, 0.125f}};
    for (const Case& c : cases)
        EXPECT_NEAR(game::BlurManager::BlurForSpeed(c.kmh, 0.0f, c.max), c.blur, 1e-6f) << c.kmh;
}

TEST(RandomDistortionTest, RampMovesAtItsSpeedAndAZeroSpanIsDoneAtOnce) {
    // Nothing separates the two ends here, so the ramp reports 1, finished, even though no time
    // has passed; dividing by the span would have no usable result.
    EXPECT_EQ(game::RandomDistortion::RampStep(0.0f, 0.0f, 5.0f, 0.0f), 1.0f);
    // A step is speed * time / span: 5 * 0.25 / 2.5 = 0.5 of the way.
    EXPECT_FLOAT_EQ(game::RandomDistortion::RampStep(0.0f, 2.5f, 5.0f, 0.25f), 0.5f);
    // The same step from 0.9 would give 1.4; progress stops at 1.
    EXPECT_FLOAT_EQ(game::RandomDistortion::RampStep(0.9f, 2.5f, 5.0f, 0.25f), 1.0f);
}

TEST(BlurControllerTest, FadeCrossesTheRangeInOneOverSpeedSeconds) {
    // The step is range * speed * time: 0.125 * 2 * 0.25 = 0.0625. The flag picks the direction,
    // up for true and down for false.
    EXPECT_FLOAT_EQ(game::BlurController::FadeStep(0.0f, true, 0.0f, 0.125f, 2.0f, 0.25f), 0.0625f);
    // 0.1 + 0.0625 would pass the top, so the result is held at 0.125.
    EXPECT_FLOAT_EQ(game::BlurController::FadeStep(0.1f, true, 0.0f, 0.125f, 2.0f, 0.25f), 0.125f);
    EXPECT_FLOAT_EQ(game::BlurController::FadeStep(0.125f, false, 0.0f, 0.125f, 1.0f, 0.5f), 0.0625f);
    // The step down is 0.125 * 1 * 0.5 = 0.0625, more than the 0.01 left, so the fade stops at the
    // minimum and does not go negative.
    EXPECT_FLOAT_EQ(game::BlurController::FadeStep(0.01f, false, 0.0f, 0.125f, 1.0f, 0.5f), 0.0f);
}

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class EffectsTest : public VisualsTest {};

TEST_F(EffectsTest, BlurFadeReachesItsEndsAndLeavingTheSceneClearsIt) {
    auto& blur = scene().CreateObject("Blur").AddComponent<game::BlurController>();
    blur.speed = 2.0f;
    Frames(1);
    blur.BlurOn();
    Frames(40);  // 0.8 s of game time: past the half second a fade takes at speed 2
    EXPECT_FLOAT_EQ(engine::RenderSettings::Current().radialBlur, blur.max);
    blur.BlurOff();
    // Ten frames are 0.2 s, which at speed 2 takes off 0.4 of the range, so the blur must be
    // strictly between its ends. A fade that jumped straight to min would fail here.
    Frames(10);
    EXPECT_GT(engine::RenderSettings::Current().radialBlur, blur.min);
    EXPECT_LT(engine::RenderSettings::Current().radialBlur, blur.max);
    Frames(40);
    EXPECT_FLOAT_EQ(engine::RenderSettings::Current().radialBlur, blur.min);
    blur.BlurOn();
    // Five frames bring the blur only part of the way up, so disabling the component has a level
    // above zero to clear.
    Frames(5);
    blur.SetEnabled(false);
    EXPECT_EQ(engine::RenderSettings::Current().radialBlur, 0.0f);
}

TEST_F(EffectsTest, DistortionPulsesBetweenItsLevelsAndRestsAtItsMinimum) {
    auto& distortion = scene().CreateObject("Tv").AddComponent<game::RandomDistortion>();
    // Equal limits leave a single possible time of 1 s, so a pulse is bound to come within the 300
    // frames, which are 6 s of game time.
    distortion.minTime = distortion.maxTime = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 300; ++i) {
        Frames(1);
        float d = engine::RenderSettings::Current().distortion;
        EXPECT_LE(d, distortion.max + 1e-4f);
        highest = std::max(highest, d);
    }
    // Without this check an effect that never left its minimum would pass the upper bound in the
    // loop.
    EXPECT_GT(highest, distortion.min);
    // Leaving the scene clears the effect; one switched off never pulses and keeps the level it found.
    distortion.SetEnabled(false);
    EXPECT_EQ(engine::RenderSettings::Current().distortion, 0.0f);
    // Set before the idle component exists, so this is the level it finds. Its own field and the
    // shared setting must both still hold it after 300 frames.
    engine::RenderSettings::Current().distortion = 0.5f;
    auto& idle = scene().CreateObject("Idle").AddComponent<game::RandomDistortion>();
    idle.work = false;
    Frames(300);
    EXPECT_EQ(idle.distortion, 0.5f);
    EXPECT_EQ(engine::RenderSettings::Current().distortion, 0.5f);
}

TEST_F(EffectsTest, CopyRotationLiesFlatWithTheWheelsHeading) {
    engine::SceneObject& car = scene().CreateObject("Car");
    engine::SceneObject& wheel = scene().CreateObject("Wheel", &car);
    engine::SceneObject& mark = scene().CreateObject("Mark", &car);
    auto& copy = mark.AddComponent<game::CopyRotation>();
    // The path names a sibling: the mark and the wheel both hang under the car.
    copy.wheelPath = "Wheel";
    wheel.GetTransform().SetRotation(engine::Quaternion::Euler(30, 40, 0));
    Frames(1);
    Vector3 e = mark.GetTransform().EulerAngles();
    // Compared as an angle on the circle, so -90 and 270 degrees count as the same pitch.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(e.x, -90.0f), 0.0f, 0.5f);
    EXPECT_EQ(copy.wheel, &wheel);
}

class ChangeCameraTest : public VisualsTest {
protected:
    // The saved view, as the store holds it ("True"/"False"), or empty when never saved.
    std::string Stored() {
        auto it = settings.values.find("ChaseCamera");
        return it == settings.values.end() ? "" : it->second;
    }
    void SetUp() override {
        VisualsTest::SetUp();
        engine::Scene::Batch batch(scene());
        engine::SceneObject& cameraObject = scene().CreateObject("Camera");
        camera = &cameraObject.AddComponent<engine::Camera>();
        raceCamera = &cameraObject.AddComponent<game::RaceCamera>();
        engine::SceneObject& player = scene().CreateObject("PlayerCar");
        player.tag = "Player";
        body = &scene().CreateObject("Body", &player);
        body->tag = "Body";
        hand = &scene().CreateObject("Hand", &player);
        hand->tag = "SteeringHand";
        engine::SceneObject& button = scene().CreateObject("CameraButton");
        // The local scene object has the same name as the member, so this-> is needed to reach the
        // member.
        this->button = &button.AddComponent<engine::Button>();
        change = &button.AddComponent<game::ChangeCamera>();
    }
    // Borrowed pointers to objects and components created through the scene, set afresh by SetUp
    // for each test.
    engine::Camera* camera = nullptr;
    game::RaceCamera* raceCamera = nullptr;
    engine::SceneObject* body = nullptr;
    engine::SceneObject* hand = nullptr;
    engine::Button* button = nullptr;
    game::ChangeCamera* change = nullptr;
};

TEST_F(ChangeCameraTest, WithNothingSavedTheRaceStartsInTheChaseView) {
    Frames(1);
    game::RaceLink::onPlayerCarActive.Raise();
    EXPECT_EQ(raceCamera->mode, game::RaceCamera::Mode::Chase);
    EXPECT_FLOAT_EQ(camera->nearClip, game::ChangeCamera::CHASE_NEAR_CLIP);
    EXPECT_TRUE(body->ActiveInHierarchy());
    EXPECT_FALSE(hand->ActiveInHierarchy());
    // The default view is written to the store too, although the player has chosen nothing yet.
    EXPECT_EQ(Stored(), "True");
}

TEST_F(ChangeCameraTest, SavedFirstPersonIsRestoredAndTheButtonTogglesAndSaves) {
    // Saved before the first frame, so the choice is already in the store when the view is
    // applied.
    settings.SaveBool("ChaseCamera", false);
    Frames(1);
    game::RaceLink::onPlayerCarActive.Raise();
    game::RaceLink::onPlayerCarActive.Raise();  // raised again at "GO!": same outcome
    EXPECT_EQ(raceCamera->mode, game::RaceCamera::Mode::FirstPerson);
    EXPECT_FLOAT_EQ(camera->nearClip, game::ChangeCamera::FIRST_PERSON_NEAR_CLIP);
    EXPECT_FALSE(body->ActiveInHierarchy());
    EXPECT_TRUE(hand->ActiveInHierarchy());

    EXPECT_TRUE(button->Click());
    EXPECT_EQ(raceCamera->mode, game::RaceCamera::Mode::Chase);
    EXPECT_EQ(Stored(), "True");
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(raceCamera->mode, game::RaceCamera::Mode::FirstPerson);
    EXPECT_EQ(Stored(), "False");

    // Disabled and enabled again, one click still toggles once.
    change->SetEnabled(false);
    change->SetEnabled(true);
    // The view is first person at this point. A second listener left over from enabling again
    // would toggle twice and end back in first person, so Chase proves a single toggle.
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(raceCamera->mode, game::RaceCamera::Mode::Chase);
}

}  // namespace
}  // namespace visuals_test

namespace visuals_test {
namespace {

TEST_F(ChangeCameraTest, FirstPersonHidesThePlayersOwnUntaggedBodyNotARivals) {
    engine::SceneObject* rivalBody = nullptr;
    engine::SceneObject* ownBody = nullptr;
    {
        engine::Scene::Batch batch(scene());
        body->tag = "Untagged";
        // Renamed as well as untagged, so neither a tag search nor a name search can settle on the
        // fixture's body.
        body->name = "Spoiler";  // the tagged body is gone: the car's parts carry no tags
        engine::SceneObject& rival = scene().CreateObject("RivalCar");
        // The rival's body has the same name as the player's and is created first, so taking the
        // first "Body" in the whole scene could hide the wrong one.
        rivalBody = &scene().CreateObject("Body", &rival);
        ownBody = &scene().CreateObject("Body", scene().FindWithTag("Player"));
    }
    settings.SaveBool("ChaseCamera", false);
    Frames(1);
    game::RaceLink::onPlayerCarActive.Raise();
    EXPECT_FALSE(ownBody->ActiveInHierarchy());
    EXPECT_TRUE(rivalBody->ActiveInHierarchy());
}

}  // namespace
}  // namespace visuals_test

#include "engine/render/mesh_renderer.h"
#include "game/vehicle/spark_particles.h"

namespace visuals_test {
namespace {

TEST_F(EffectsTest, SparksSprayWhileShownAndStartAfreshWhenShownAgain) {
    engine::SceneObject& group = scene().CreateObject("BrakeFXGroup");
    auto& sparks = group.AddComponent<game::SparkParticles>();
    Frames(10);
    EXPECT_GT(sparks.AliveCount(), 0);
    EXPECT_LE(sparks.AliveCount(), game::SparkParticles::MAX_SPARKS);
    std::vector<engine::MeshRenderer*> streaks;
    scene().FindComponents(streaks);
    // There is one renderer for each possible spark, however many are alive; the visible flag
    // tells which are in use. The assertion stops the test if that pool has another size.
    ASSERT_EQ(streaks.size(), static_cast<std::size_t>(game::SparkParticles::MAX_SPARKS));
    int shown = 0;
    for (const engine::MeshRenderer* r : streaks) {
        shown += r->visible ? 1 : 0;
        // They spray backwards from the group, which faces +z.
        if (r->visible) {
            // The group was never moved or turned, so behind it means negative world z.
            EXPECT_LT(r->GetTransform().Position().z, 0.0f);
        }
    }
    EXPECT_EQ(shown, sparks.AliveCount());

    group.SetActive(false);
    Frames(1);
    group.SetActive(true);
    // Read before another frame runs, so the old sparks must be gone through the hiding and
    // showing alone, with no new ones sprayed yet.
    EXPECT_EQ(sparks.AliveCount(), 0);
}

}  // namespace
}  // namespace visuals_test
