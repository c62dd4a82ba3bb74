// The loading screen's spinner, which turns in ticks on game time.

#include "engine/math.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "game/ui/rotate_loading.h"
#include "ui/ui_fixture.h"

namespace {

class RotateLoadingTest : public UiTest {
protected:
    // A spinner with its settings as `set` leaves them, before it starts.
    template <class Set>
    game::RotateLoading& Make(Set set) {
        game::RotateLoading* made = nullptr;
        Open("Menu", [&made, &set](engine::Scene& scene) {
            made = &scene.CreateObject("Spinner").AddComponent<game::RotateLoading>();
            set(*made);
        });
        return *made;
    }
    static float Roll(const game::RotateLoading& spinner) {
        return engine::Mathf::DeltaAngle(0.0f, spinner.GetTransform().LocalEulerAngles().z);
    }
};

TEST_F(RotateLoadingTest, LoadingSpinnerTicksInTenthsOfATurn) {
    auto& spinner = Make([](game::RotateLoading&) {});  // the default ticks
    // The first tick comes at the end of the first frame, then one every 0.12 s of game time.
    Frames(1);
    EXPECT_TRUE(spinner.Spinning());
    EXPECT_NEAR(Roll(spinner), -36.0f, 0.01f);
    RunFor(0.13);
    EXPECT_NEAR(Roll(spinner), -72.0f, 0.01f);

    // Paused game: the spinner waits on game time, so it stops too.
    engine::Time::SetTimeScale(0.0f);
    const float paused = spinner.GetTransform().LocalEulerAngles().z;
    Frames(30);
    EXPECT_NEAR(spinner.GetTransform().LocalEulerAngles().z, paused, 1e-4f);
}

TEST_F(RotateLoadingTest, LoadingSpinnerWithNoSpeedStopsAfterOneFrame) {
    auto& spinner = Make([](game::RotateLoading& s) { s.speed = 0.0f; });
    Frames(1);
    EXPECT_TRUE(spinner.Spinning());  // waiting its one frame
    Frames(1);
    EXPECT_FALSE(spinner.Spinning());
    EXPECT_NEAR(spinner.GetTransform().LocalEulerAngles().z, 0.0f, 1e-4f);
}

}  // namespace
