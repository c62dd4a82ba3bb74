// Menu and scenery decorations: the two rotators and the blinking light.

#include <vector>

#include "engine/math.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene_object.h"
#include "game/scenery/other_animations.h"
#include "game/scenery/rotate.h"
#include "game/scenery/rotate_object.h"
#include "ui/ui_fixture.h"

namespace {

class AnimationsTest : public UiTest {
protected:
    template <class T>
    T& Make(engine::Vector3 euler = {}) {
        T* made = nullptr;
        Open("Menu", [&made, euler](engine::Scene& scene) {
            engine::SceneObject& object = scene.CreateObject("Thing");
            object.GetTransform().SetLocalEulerAngles(euler);
            object.AddComponent<engine::MeshRenderer>();
            made = &object.AddComponent<T>();
        });
        return *made;
    }
};

TEST_F(AnimationsTest, RotateSpinsAboutTheVerticalAtAHundredDegreesPerSecond) {
    auto& rotate = Make<game::Rotate>({10.0f, 0.0f, 0.0f});
    Frames(1);  // start
    const float startYaw = rotate.angle.y;
    Frames(50);  // one second
    EXPECT_NEAR(rotate.angle.y - startYaw, 100.0f, 0.01f);
    const engine::Vector3 euler = rotate.GetTransform().EulerAngles();
    EXPECT_NEAR(engine::Mathf::DeltaAngle(euler.y, startYaw + 100.0f), 0.0f, 0.05f);
    EXPECT_NEAR(euler.x, 10.0f, 0.05f);  // pitch kept
}

TEST_F(AnimationsTest, RotateObjectTurnsSevenDegreesPerSecondWhileSet) {
    auto& turner = Make<game::RotateObject>();
    Frames(1);
    const float start = turner.GetTransform().EulerAngles().y;
    Frames(100);  // two seconds
    EXPECT_NEAR(engine::Mathf::DeltaAngle(start, turner.GetTransform().EulerAngles().y), 14.0f, 0.05f);
    turner.rotate = false;
    const float stopped = turner.GetTransform().EulerAngles().y;
    Frames(50);
    EXPECT_NEAR(turner.GetTransform().EulerAngles().y, stopped, 1e-4f);
}

TEST_F(AnimationsTest, LightDoubleBlinksEveryTwoSeconds) {
    auto& light = Make<game::OtherAnimations>();
    ASSERT_NE(light.mr, nullptr);
    light.blinkDelay = 0.5f;
    Frames(1);
    light.StartBlinking();
    // Sample the lamp in the middle of every 0.1 s slot from the start of the blinking; millisecond
    // frames keep the frame-by-frame lateness of each wait well inside a slot.
    constexpr float MS = 0.001f;
    std::vector<bool> seen;
    RunFor(0.05, MS);
    for (int i = 0; i < 47; ++i) {
        seen.push_back(light.mr->visible);
        RunFor(0.1, MS);
    }
    // Untouched during the delay, then on .2 and (off .2, on .2, off .2, on 1.2) over and over.
    const char* expected =
        "11111"
        "11"
        "00"
        "11"
        "00"
        "111111111111"
        "00"
        "11"
        "00"
        "111111111111"
        "00"
        "11";
    std::string got;
    for (bool on : seen) got += on ? '1' : '0';
    EXPECT_EQ(got, expected);
}

TEST_F(AnimationsTest, LightBlinkStartsWithinItsRandomDelay) {
    auto& light = Make<game::OtherAnimations>();
    Frames(1);
    light.mr->visible = false;
    light.LightBlink();
    RunFor(game::OtherAnimations::MAX_START_DELAY + 0.1);
    EXPECT_TRUE(light.mr->visible);  // lit by the first "on" at the latest 2.3 s in
}

}  // namespace
