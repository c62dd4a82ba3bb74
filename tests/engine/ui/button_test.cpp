/*
 * Presses buttons directly through their click and pointer calls and counts the clicks delivered.
 * Click reports whether it fired, and a pointer click needs a press followed by a release over the
 * button; the pressed flag shows whether a press is being held.
 */
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include "engine/scene.h"

namespace {

TEST(ButtonTest, ClicksOnlyWhenInteractableEnabledAndActive) {
    engine::Scene scene("Ui");
    engine::SceneObject& object = scene.CreateObject("Play");
    auto& button = object.AddComponent<engine::Button>();
    int clicks = 0;
    button.OnClick.Add(&clicks, [&clicks] { ++clicks; });

    EXPECT_TRUE(button.Click());
    EXPECT_EQ(clicks, 1);

    // Each block takes away one condition and puts it back, so a refused click has a single cause;
    // the final count of 2 shows that none of the three refusals reached the handler.
    button.interactable = false;
    EXPECT_FALSE(button.Click());
    button.interactable = true;

    button.SetEnabled(false);
    EXPECT_FALSE(button.Click());
    button.SetEnabled(true);

    object.SetActive(false);
    EXPECT_FALSE(button.Click());
    object.SetActive(true);

    EXPECT_TRUE(button.Click());
    EXPECT_EQ(clicks, 2);
}

TEST(ButtonTest, ReleaseClicksOnlyWhenPressedAndOver) {
    engine::Scene scene("Ui");
    auto& button = scene.CreateObject("Play").AddComponent<engine::Button>();
    int clicks = 0;
    button.OnClick.Add(&clicks, [&clicks] { ++clicks; });

    button.PointerDown({0, 0});
    EXPECT_TRUE(button.pressed);
    // The second argument says whether the pointer is still over the button; the press ends either
    // way.
    button.PointerUp({0, 0}, false);  // slid off before letting go
    EXPECT_FALSE(button.pressed);
    EXPECT_EQ(clicks, 0);

    button.PointerDown({0, 0});
    button.PointerUp({0, 0}, true);
    EXPECT_EQ(clicks, 1);

    button.PointerUp({0, 0}, true);  // a release without a press does nothing
    EXPECT_EQ(clicks, 1);

    button.interactable = false;
    button.PointerDown({0, 0});
    EXPECT_FALSE(button.pressed);
    button.PointerUp({0, 0}, true);
    EXPECT_EQ(clicks, 1);
}

TEST(ButtonTest, DisablingWhileHeldClearsThePressedLook) {
    engine::Scene scene("Ui");
    engine::SceneObject& object = scene.CreateObject("Play");
    auto& button = object.AddComponent<engine::Button>();
    button.PointerDown({0, 0});
    // The press is ended by the deactivation itself, with no PointerUp.
    object.SetActive(false);
    EXPECT_FALSE(button.pressed);
}

}  // namespace
