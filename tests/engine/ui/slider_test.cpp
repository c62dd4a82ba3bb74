/*
 * Runs a slider through its two ways of changing: values set from code, and a pointer sliding over
 * its rect. A requested value is clamped to the limits, rounded if whole numbers are asked for,
 * and announced only if the result differs from the old one. Pointer positions become a fraction
 * of the rect's width, and drags count only between PointerDown and PointerUp.
 */
#include "engine/ui/slider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/input.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"

namespace {

TEST(SliderTest, ValueStaysWithinLimitsAndRoundsWhenWhole) {
    engine::Scene scene("Ui");
    auto& slider = scene.CreateObject("Volume").AddComponent<engine::Slider>();
    std::vector<float> seen;
    slider.OnValueChanged.Add(&seen, [&seen](float v) { seen.push_back(v); });

    slider.SetValue(0.25f);
    slider.SetValue(7.0f);
    EXPECT_EQ(slider.Value(), 1.0f);
    slider.SetValue(1.0f);  // unchanged: no event
    // NaN has no place between the limits, so it falls to the minimum, 0, which counts as a change
    // and is announced.
    slider.SetValue(std::nanf(""));
    EXPECT_EQ(slider.Value(), 0.0f);
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 1.0f, 0.0f}));

    slider.minValue = 0;
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    slider.SetValue(3.6f, false);
    EXPECT_EQ(slider.Value(), 4.0f);
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.4f);
    slider.SetNormalizedValue(0.75f);
    EXPECT_EQ(slider.Value(), 8.0f);  // 7.5 rounds up
    slider.maxValue = 5;              // narrowing the limits narrows the value
    EXPECT_EQ(slider.Value(), 5.0f);
}

TEST(SliderTest, DraggingFollowsThePointerAcrossItsRect) {
    engine::Input::Reset();
    engine::Scene scene("Ui");
    engine::SceneObject& root = scene.CreateObject("Canvas");
    root.AddComponent<engine::Canvas>();
    engine::SceneObject& object = scene.CreateObject("Volume", &root);
    // The rect spans x 100 to 300, so a press at x 150 is (150 - 100) / 200 = 0.25 of the way, or
    // 25 on a 0 to 100 range.
    object.AddComponent<engine::UiRect>().Place({0, 0}, {0, 0}, {100, 100}, {200, 20});
    auto& slider = object.AddComponent<engine::Slider>();
    slider.minValue = 0;
    slider.maxValue = 100;

    slider.PointerDown({150, 110});
    EXPECT_FLOAT_EQ(slider.Value(), 25.0f);
    slider.PointerDrag({250, 300});  // the height of the pointer does not matter while dragging
    EXPECT_FLOAT_EQ(slider.Value(), 75.0f);
    slider.PointerDrag({900, 110});
    EXPECT_FLOAT_EQ(slider.Value(), 100.0f);
    slider.PointerUp({900, 110}, false);
    slider.PointerDrag({100, 110});  // no longer held
    EXPECT_FLOAT_EQ(slider.Value(), 100.0f);
}

}  // namespace
