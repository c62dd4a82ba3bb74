/*
 * Checks the layout arithmetic of the UI with plain numbers, needing no window, font or scene.
 * Each test calls free functions that share no state, so their order does not matter. Screen y
 * grows downwards throughout, and the awkward inputs covered are amounts out of range, NaN and a
 * window of zero size.
 */
#include "frontend/ui_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::FillMethod;
using engine::Rect;
using engine::TextAlignment;
using engine::Vector2;
namespace UiLayout = frontend::UiLayout;

TEST(UiLayoutTest, TextSitsWhereItsAlignmentSays) {
    const Rect rect{100, 50, 200, 80};
    const Vector2 text{60, 20};
    struct Case {
        TextAlignment alignment;
        Vector2 expected;
    };
    // The text leaves 200 - 60 = 140 free across and 80 - 20 = 60 down. Centring takes half of
    // each, giving x = 170 and y = 80; right and lower take it all, giving 240 and 110.
    const Case cases[] = {
        {TextAlignment::UpperLeft, {100, 50}},    {TextAlignment::UpperCenter, {170, 50}},
        {TextAlignment::UpperRight, {240, 50}},   {TextAlignment::MiddleLeft, {100, 80}},
        {TextAlignment::MiddleCenter, {170, 80}}, {TextAlignment::MiddleRight, {240, 80}},
        {TextAlignment::LowerLeft, {100, 110}},   {TextAlignment::LowerCenter, {170, 110}},
        {TextAlignment::LowerRight, {240, 110}},
    };
    for (const Case& c : cases) {
        Vector2 p = UiLayout::AlignText(rect, text, c.alignment);
        EXPECT_FLOAT_EQ(p.x, c.expected.x) << static_cast<int>(c.alignment);
        EXPECT_FLOAT_EQ(p.y, c.expected.y) << static_cast<int>(c.alignment);
    }
}

TEST(UiLayoutTest, FillShowsTheRightPartAndClampsBadAmounts) {
    const Rect rect{10, 20, 100, 40};
    EXPECT_EQ(UiLayout::FillRect(rect, 0.25f, FillMethod::Horizontal), (Rect{10, 20, 25, 40}));
    // A vertical gauge fills from the bottom edge up.
    EXPECT_EQ(UiLayout::FillRect(rect, 0.5f, FillMethod::Vertical), (Rect{10, 40, 100, 20}));
    EXPECT_EQ(UiLayout::FillRect(rect, 3.0f, FillMethod::Horizontal), rect);
    EXPECT_EQ(UiLayout::FillRect(rect, -1.0f, FillMethod::Horizontal).width, 0.0f);
    // NaN fails every comparison, so an ordinary clamp can let it through. It has to come out as
    // an empty fill.
    EXPECT_EQ(UiLayout::FillRect(rect, std::numeric_limits<float>::quiet_NaN(), FillMethod::Vertical).height, 0.0f);
    // A radial fill cannot be expressed as a smaller rectangle, so the whole one comes back
    // whatever the amount.
    EXPECT_EQ(UiLayout::FillRect(rect, 0.3f, FillMethod::Radial), rect);
}

TEST(UiLayoutTest, CornersRoundPanelsButNotBackdrops) {
    const Vector2 screen{1280, 720};
    EXPECT_EQ(UiLayout::CornerRadius({0, 0, 1280, 720}, 1.0f, screen), 0.0f);
    EXPECT_EQ(UiLayout::CornerRadius({0, 130, 1280, 150}, 1.0f, screen), 0.0f);  // a banner across
    EXPECT_FLOAT_EQ(UiLayout::CornerRadius({100, 100, 400, 300}, 1.0f, screen), 16.0f);
    // The second argument scales the radius: 16 * 1.5 = 24.
    EXPECT_FLOAT_EQ(UiLayout::CornerRadius({100, 100, 400, 300}, 1.5f, screen), 24.0f);
    // A thin bar becomes a pill: half its height, never more.
    EXPECT_FLOAT_EQ(UiLayout::CornerRadius({100, 100, 300, 10}, 1.0f, screen), 5.0f);
}

TEST(UiLayoutTest, FontPickedIsTheSmallestThatIsBigEnough) {
    // The sizes run in ascending order, and the result is an index into them, not a size.
    const float sizes[] = {24, 44, 80};
    EXPECT_EQ(UiLayout::PickFontSize(10, sizes, 3), 0);
    EXPECT_EQ(UiLayout::PickFontSize(24, sizes, 3), 0);
    EXPECT_EQ(UiLayout::PickFontSize(30, sizes, 3), 1);
    EXPECT_EQ(UiLayout::PickFontSize(70, sizes, 3), 2);
    EXPECT_EQ(UiLayout::PickFontSize(200, sizes, 3), 2);  // bigger than any: scale the biggest up
}

TEST(UiLayoutTest, TextTooBigForItsBoxShrinksButStaysReadable) {
    EXPECT_FLOAT_EQ(UiLayout::ShrinkToFit({100, 20}, {200, 40}, 0.5f), 1.0f);
    EXPECT_FLOAT_EQ(UiLayout::ShrinkToFit({400, 20}, {200, 40}, 0.5f), 0.5f);
    // Both directions ask for the same scale here: 240 / 300 and 40 / 50 are 0.8.
    EXPECT_FLOAT_EQ(UiLayout::ShrinkToFit({300, 50}, {240, 40}, 0.5f), 0.8f);
    // Fitting would need 200 / 1000 = 0.2, so the minimum of 0.55 wins and the text overflows.
    EXPECT_FLOAT_EQ(UiLayout::ShrinkToFit({1000, 20}, {200, 40}, 0.55f), 0.55f);
}

TEST(UiLayoutTest, WindowPointsMapToDrawablePixels) {
    // A high-density display: the drawable is twice the window's size.
    Vector2 p = UiLayout::WindowToDrawable({100, 50}, {1280, 720}, {2560, 1440});
    EXPECT_FLOAT_EQ(p.x, 200);
    EXPECT_FLOAT_EQ(p.y, 100);
    // A window of zero size gives no ratio to scale by, so the point comes back unchanged.
    Vector2 same = UiLayout::WindowToDrawable({100, 50}, {0, 0}, {2560, 1440});
    EXPECT_FLOAT_EQ(same.x, 100);
}

}  // namespace
