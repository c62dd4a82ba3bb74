/*
 * Checks that a billboard turns to its mirror yaw on a mirrored stage and otherwise keeps the
 * rotation it was built with. The current stage must be set before the first frame, when the
 * component reads it.
 */
#include "game/scenery/screens_manager.h"

#include "engine/math.h"
#include "engine/scene_object.h"
#include "game/progression/stage_info.h"
#include "game/progression/stage_manager.h"
#include "ui/game_fixture.h"

namespace {

class ScreensManagerTest : public GameTest {
protected:
    // Builds the billboard at yaw 30, runs its first frame and returns the resulting angles. A
    // null stage stands for a race opened without a launch.
    engine::Vector3 StartWith(const game::StageInfo* stage) {
        game::StageManager::currentStage = stage;
        game::ScreensManager* screens = nullptr;
        Open("Race", [&screens](engine::Scene& scene) {
            engine::SceneObject& billboard = scene.CreateObject("Billboard");
            billboard.GetTransform().SetEulerAngles({10.0f, 30.0f, 5.0f});
            screens = &billboard.AddComponent<game::ScreensManager>();
            screens->yMirrorRotationDegrees = -150.0f;
        });
        Frames(1);
        // The built yaw is recorded whether or not the stage is mirrored.
        EXPECT_NEAR(screens->yNormalRotationDegrees, 30.0f, 0.01f);
        return screens->GetTransform().EulerAngles();
    }
};

TEST_F(ScreensManagerTest, MirrorStageTurnsTheYawKeepingPitchAndRoll) {
    game::StageInfo mirrored;
    mirrored.mirrorMode = true;
    const engine::Vector3 euler = StartWith(&mirrored);
    // DeltaAngle ignores full turns, so 210 and -150 count as equal.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(euler.y, -150.0f), 0.0f, 0.01f);
    EXPECT_NEAR(euler.x, 10.0f, 0.01f);
    EXPECT_NEAR(euler.z, 5.0f, 0.01f);
}

TEST_F(ScreensManagerTest, NormalStageOrNoLaunchLeavesItAsBuilt) {
    game::StageInfo normal;
    EXPECT_NEAR(StartWith(&normal).y, 30.0f, 0.01f);
    EXPECT_NEAR(StartWith(nullptr).y, 30.0f, 0.01f);
}

}  // namespace
