#include "engine/ui/ui_pointer.h"

#include <gtest/gtest.h>

#include "engine/input.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_rect.h"

namespace {

namespace Input = engine::Input;

class UiPointerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        canvas = &scene.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::SceneObject& object = scene.CreateObject("Play", canvas);
        object.AddComponent<engine::UiRect>().Place({0, 0}, {0, 0}, {100, 100}, {200, 100});
        button = &object.AddComponent<engine::Button>();
        button->OnClick.Add(this, [this] { ++clicks; });
    }
    void TearDown() override { Input::Reset(); }

    // One frame of pointer input, as the front end would feed it.
    void Frame(engine::Vector2 position, bool held) {
        Input::SetPointerPosition(position);
        Input::SetPointerHeld(held);
        pointer.Update(scene);
        Input::EndFrame();
    }

    engine::Scene scene{"Menu"};
    engine::SceneObject* canvas = nullptr;
    engine::Button* button = nullptr;
    engine::UiPointer pointer;
    int clicks = 0;
};

TEST_F(UiPointerTest, PressAndReleaseOverTheButtonClicksOnce) {
    Frame({150, 150}, true);
    EXPECT_TRUE(button->pressed);
    EXPECT_EQ(pointer.Held(), button);
    Frame({160, 150}, true);
    EXPECT_EQ(clicks, 0);
    Frame({160, 150}, false);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->pressed);
    Frame({160, 150}, false);
    EXPECT_EQ(clicks, 1);
}

// Down and up between two frames: the button is seen pressed for a frame, then clicks.
TEST_F(UiPointerTest, TapWithinOneFrameClicks) {
    Input::SetPointerPosition({150, 150});
    Input::SetPointerHeld(true);
    Input::SetPointerHeld(false);
    pointer.Update(scene);
    EXPECT_TRUE(button->pressed);
    Input::EndFrame();
    pointer.Update(scene);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->pressed);
}

// What a widget hears when the finger goes down, before any click, and only when it can be pressed.
TEST_F(UiPointerTest, PointerDownIsHeardBeforeTheClickAndOnlyWhenPressable) {
    int downs = 0, clicksAtDown = -1;
    button->OnPointerDown.Add(this, [&] { clicksAtDown = clicks, ++downs; });
    Frame({150, 150}, true);
    EXPECT_EQ(downs, 1);
    Frame({150, 150}, false);
    EXPECT_EQ(clicksAtDown, 0);
    EXPECT_EQ(clicks, 1);
    button->interactable = false;
    Frame({150, 150}, true);
    Frame({150, 150}, false);
    EXPECT_EQ(downs, 1);
}

TEST_F(UiPointerTest, SlidingOffBeforeReleaseCancels) {
    Frame({150, 150}, true);
    Frame({900, 600}, true);
    Frame({900, 600}, false);
    EXPECT_EQ(clicks, 0);
    // Pressing elsewhere and releasing over the button does not click it either.
    Frame({900, 600}, true);
    Frame({150, 150}, false);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiPointerTest, WidgetDestroyedWhileHeldIsForgotten) {
    Frame({150, 150}, true);
    scene.Destroy(button->Object());
    scene.FlushDestroyed();
    Frame({150, 150}, false);  // must not touch the destroyed button
    EXPECT_EQ(pointer.Held(), nullptr);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiPointerTest, DragMovesTheHeldSlider) {
    engine::SceneObject& object = scene.CreateObject("Volume", canvas);
    object.AddComponent<engine::UiRect>().Place({0, 0}, {0, 0}, {100, 400}, {400, 40});
    auto& slider = object.AddComponent<engine::Slider>();
    Frame({200, 410}, true);
    EXPECT_FLOAT_EQ(slider.Value(), 0.25f);
    Frame({400, 600}, true);  // off the slider but still held: keeps following
    EXPECT_FLOAT_EQ(slider.Value(), 0.75f);
    Frame({400, 600}, false);
    Frame({100, 600}, false);
    EXPECT_FLOAT_EQ(slider.Value(), 0.75f);
}

}  // namespace
