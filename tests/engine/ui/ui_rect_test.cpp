/*
 * Checks how anchors, pivot, offset and size become a rect in screen pixels. A widget is placed
 * within the rect of its nearest ancestor that has a UiRect, and the canvas scale turns its units
 * into pixels. The tests go from fixed anchors to stretched and nested widgets, then to other
 * screen sizes, and end with a rect that has no canvas. ScreenRect is read again after each change
 * and must reflect it at once.
 */
#include "engine/ui/ui_rect.h"

#include <gtest/gtest.h>

#include "engine/input.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"

namespace {

using engine::Rect;
using engine::UiRect;
using engine::Vector2;

class UiRectTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Input::Reset();
        root = &scene.CreateObject("Canvas");
        canvas = &root->AddComponent<engine::Canvas>();
        // The canvas object gets a rect of its own, which is expected to fill the screen whatever
        // its size.
        root->AddComponent<UiRect>();
    }
    void TearDown() override { engine::Input::Reset(); }

    UiRect& Widget(engine::SceneObject* parent = nullptr) {
        return scene.CreateObject("Widget", parent != nullptr ? parent : root).AddComponent<UiRect>();
    }

    engine::Scene scene{"Ui"};
    engine::SceneObject* root = nullptr;
    engine::Canvas* canvas = nullptr;
};

// Compares field by field with a float tolerance, as scaled positions need not be exact. Failures
// are reported at these lines, so the loop over cases adds a trace with the case's name.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

TEST_F(UiRectTest, AnchoredToCornersEdgesAndCentre) {
    struct Case {
        const char* what;
        Vector2 anchor, pivot, position, size;
        Rect expected;
    };
    // Each edge is anchor * parent size + position - pivot * size. For top-right, x = 1280 - 20 -
    // 200 = 1060; for bottom-right, y = 720 - 10 - 50 = 660.
    const Case cases[] = {
        {"top-left", {0, 0}, {0, 0}, {20, 10}, {200, 50}, {20, 10, 200, 50}},
        {"top-right", {1, 0}, {1, 0}, {-20, 10}, {200, 50}, {1060, 10, 200, 50}},
        {"bottom-right", {1, 1}, {1, 1}, {-20, -10}, {200, 50}, {1060, 660, 200, 50}},
        {"bottom-centre", {0.5f, 1}, {0.5f, 1}, {0, -30}, {300, 60}, {490, 630, 300, 60}},
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {590, 310, 100, 100}},
        {"centre, pivot top-left", {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 100}, {640, 360, 100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiRect& rect = Widget();
        rect.Place(c.anchor, c.pivot, c.position, c.size);
        ExpectRect(rect.ScreenRect(), c.expected);
    }
}

TEST_F(UiRectTest, StretchedWidgetsFollowTheirParent) {
    UiRect& panel = Widget();
    panel.Stretch(10, 20, 30, 40);
    // The margins are left, top, right, bottom: 1280 - 10 - 30 = 1240 wide and 720 - 20 - 40 = 660
    // high.
    ExpectRect(panel.ScreenRect(), {10, 20, 1240, 660});

    // A bar across the top of the panel, 80 high, 5 below its top edge, 16 in from each side.
    UiRect& bar = Widget(&panel.Object());
    bar.anchorMin = {0, 0};
    bar.anchorMax = {1, 0};
    bar.pivot = {0.5f, 0};
    // Between spread anchors sizeDelta is added to the parent's span, so a negative width insets
    // the bar: 1240 - 32 = 1208.
    bar.sizeDelta = {-32, 80};
    bar.anchoredPosition = {0, 5};
    ExpectRect(bar.ScreenRect(), {26, 25, 1208, 80});

    // Moving the parent moves the child; an object without a UiRect in between is passed through.
    panel.Stretch(0, 0, 0, 0);
    engine::SceneObject& group = scene.CreateObject("Group", &bar.Object());
    UiRect& icon = Widget(&group);
    icon.Place({1, 0.5f}, {1, 0.5f}, {0, 0}, {40, 40});
    ExpectRect(bar.ScreenRect(), {16, 5, 1248, 80});
    // The bar's right edge is 16 + 1248 = 1264, less 40 gives 1224. Its middle is at y 45, less
    // half the icon gives 25.
    ExpectRect(icon.ScreenRect(), {1224, 25, 40, 40});
}

TEST_F(UiRectTest, CanvasScalesFromItsReferenceResolution) {
    UiRect& corner = Widget();
    corner.Place({0, 0}, {0, 0}, {20, 10}, {200, 50});
    UiRect& stretched = Widget();
    stretched.Stretch(10, 10, 10, 10);

    engine::Input::SetScreenSize(1920, 1080);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.5f);
    ExpectRect(corner.ScreenRect(), {30, 15, 300, 75});
    ExpectRect(stretched.ScreenRect(), {15, 15, 1890, 1050});
    ExpectRect(root->GetComponent<UiRect>()->ScreenRect(), {0, 0, 1920, 1080});

    // A wide screen: match the width, the height, or blend the two.
    engine::Input::SetScreenSize(2560, 720);
    canvas->matchWidthOrHeight = 0.0f;
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2.0f);
    canvas->matchWidthOrHeight = 1.0f;
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);
    canvas->matchWidthOrHeight = 0.5f;
    // The blend is geometric: the square root of 2 * 1 is 1.414, where a plain average would give
    // 1.5.
    EXPECT_NEAR(canvas->ScaleFactor(), 1.41421356f, 1e-5f);
    // Whatever the scale, a stretched widget still meets the screen edges at its margins.
    Rect r = stretched.ScreenRect();
    EXPECT_NEAR(r.XMax(), 2560.0f - 10.0f * canvas->ScaleFactor(), 1e-3f);
}

TEST(UiRectWithoutCanvasTest, UsesTheScreenInPixels) {
    engine::Input::Reset();
    engine::Scene scene("Loose");
    UiRect& rect = scene.CreateObject("Loose").AddComponent<UiRect>();
    rect.Stretch(0, 0, 0, 0);
    EXPECT_EQ(rect.GetCanvas(), nullptr);
    EXPECT_EQ(rect.ScreenRect(), (Rect{0, 0, 1280, 720}));
}

}  // namespace
