/*
 * Checks which widget a press at a screen position reaches. Find looks through one scene for the
 * topmost raycast target at the point, going by canvas sortOrder first and then by hierarchy
 * order, and answers with the widget that target belongs to, or null if it has none that can be
 * pressed. FindOnScreen asks the persistent scene before the active one, and a target there ends
 * the search even when it leads to no widget. The fixture's helpers build canvases and boxes whose
 * units equal pixels at the default screen size.
 */
#include "engine/ui/ui_hit_test.h"

#include <gtest/gtest.h>

#include "../allocation_counter.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_rect.h"

namespace {

using engine::Button;
using engine::SceneObject;
using engine::UiHitTest::Find;

class UiHitTestTest : public ::testing::Test {
protected:
    // The screen size is global and one test doubles it; without this reset the boxes of a later
    // test would be scaled too.
    void SetUp() override { engine::Input::Reset(); }

    SceneObject& NewCanvas(const char* name, int sortOrder) {
        SceneObject& object = scene.CreateObject(name);
        object.AddComponent<engine::Canvas>().sortOrder = sortOrder;
        return object;
    }
    // A widget object covering (x, y)-(x + w, y + h) in pixels of a 1280x720 canvas.
    SceneObject& Box(SceneObject& parent, const char* name, float x, float y, float w, float h) {
        SceneObject& object = scene.CreateObject(name, &parent);
        object.AddComponent<engine::UiRect>().Place({0, 0}, {0, 0}, {x, y}, {w, h});
        return object;
    }
    // The button goes on the same object as its UiRect, which gives it the area it can be pressed
    // in.
    Button& NewButton(SceneObject& parent, const char* name, float x, float y, float w, float h) {
        return Box(parent, name, x, y, w, h).AddComponent<Button>();
    }

    engine::Scene scene{"Menu"};
};

TEST_F(UiHitTestTest, HigherSortOrderWinsOverHierarchyOrder) {
    SceneObject& popUps = NewCanvas("PopUps", 10);
    SceneObject& menu = NewCanvas("Menu", 0);  // later in the hierarchy, but drawn below
    Button& buy = NewButton(popUps, "Buy", 100, 100, 200, 100);
    Button& play = NewButton(menu, "Play", 150, 150, 200, 100);

    // Buy covers x 100 to 300 and y 100 to 200, Play x 150 to 350 and y 150 to 250. The point
    // (160, 160) is in both, so sortOrder decides.
    EXPECT_EQ(Find(scene, {160, 160}), &buy);
    EXPECT_EQ(Find(scene, {320, 220}), &play);  // outside Buy
    EXPECT_EQ(Find(scene, {10, 10}), nullptr);

    // Disabling the canvas takes its widgets out of the search, which uncovers Play.
    popUps.GetComponent<engine::Canvas>()->SetEnabled(false);
    EXPECT_EQ(Find(scene, {160, 160}), &play);
}

TEST_F(UiHitTestTest, OnTheWholeScreenThePersistentSceneTakesThePressFirst) {
    engine::Scene persistent{"Persistent"};
    SceneObject& overlayCanvas = persistent.CreateObject("Overlay");
    overlayCanvas.AddComponent<engine::Canvas>().sortOrder = -5;  // lower, and still first to be asked
    SceneObject& toastObject = persistent.CreateObject("Toast", &overlayCanvas);
    toastObject.AddComponent<engine::UiRect>().Place({0, 0}, {0, 0}, {0, 0}, {200, 100});
    Button& toast = toastObject.AddComponent<Button>();
    Button& play = NewButton(NewCanvas("Menu", 0), "Play", 100, 0, 300, 100);

    // Toast ends at x 200 and Play runs from 100 to 400, so x 150 is over both and x 300 over Play
    // alone.
    EXPECT_EQ(engine::UiHitTest::FindOnScreen(&scene, persistent, {150, 50}), &toast);
    EXPECT_EQ(engine::UiHitTest::FindOnScreen(&scene, persistent, {300, 50}), &play);
    EXPECT_EQ(engine::UiHitTest::FindOnScreen(nullptr, persistent, {300, 50}), nullptr);

    // A full-screen advert's backdrop in the persistent scene: nothing of the scene below takes a press.
    SceneObject& backdrop = persistent.CreateObject("Backdrop", &overlayCanvas);
    backdrop.AddComponent<engine::UiRect>().Place({0, 0}, {0, 0}, {0, 0}, {1280, 720});
    backdrop.AddComponent<engine::Image>().raycastTarget = true;
    // The backdrop is hit but belongs to no button, so the answer is null and the active scene is
    // not asked.
    EXPECT_EQ(engine::UiHitTest::FindOnScreen(&scene, persistent, {300, 50}), nullptr);
    backdrop.SetActive(false);
    EXPECT_EQ(engine::UiHitTest::FindOnScreen(&scene, persistent, {300, 50}), &play);
}

TEST_F(UiHitTestTest, WithinACanvasTheLaterWidgetIsOnTop) {
    SceneObject& canvas = NewCanvas("Canvas", 0);
    Button& first = NewButton(canvas, "First", 0, 0, 400, 400);
    Button& second = NewButton(canvas, "Second", 100, 100, 100, 100);
    EXPECT_EQ(Find(scene, {150, 150}), &second);
    EXPECT_EQ(Find(scene, {50, 50}), &first);

    // Children are drawn after their parent, so a child button sits on top of its parent's.
    Button& child = NewButton(first.Object(), "Child", 10, 10, 50, 50);
    EXPECT_EQ(Find(scene, {20, 20}), &child);

    second.Object().SetActive(false);
    // With Second inactive the point falls through to First. Child covers only 10 to 60 in both
    // directions, so it plays no part here.
    EXPECT_EQ(Find(scene, {150, 150}), &first);
    first.raycastTarget = false;  // lets the pointer through
    EXPECT_EQ(Find(scene, {150, 150}), nullptr);
}

TEST_F(UiHitTestTest, TopTargetDecidesEvenWhenItCannotBePressed) {
    SceneObject& canvas = NewCanvas("Canvas", 0);
    Button& play = NewButton(canvas, "Play", 0, 0, 400, 400);
    Button& locked = NewButton(canvas, "Locked", 0, 0, 100, 100);
    locked.interactable = false;
    EXPECT_EQ(Find(scene, {50, 50}), nullptr) << "a locked button on top must not press the one behind";

    // A pop-up's full-screen backdrop shields the menu behind it.
    SceneObject& popUp = NewCanvas("PopUp", 5);
    // The image is left at its defaults and still blocks, so raycastTarget starts out true. Close
    // is created after it and therefore lies above it.
    Box(popUp, "Backdrop", 0, 0, 1280, 720).AddComponent<engine::Image>();
    Button& close = NewButton(popUp, "Close", 600, 300, 80, 80);
    EXPECT_EQ(Find(scene, {200, 200}), nullptr);
    EXPECT_EQ(Find(scene, {610, 310}), &close);

    popUp.SetActive(false);
    EXPECT_EQ(Find(scene, {200, 200}), &play);
}

TEST_F(UiHitTestTest, ImagesRouteToTheirWidget) {
    SceneObject& canvas = NewCanvas("Canvas", 0);
    Button& garage = NewButton(canvas, "Garage", 100, 100, 200, 200);
    // An icon sticking out of the button still belongs to it.
    SceneObject& icon = Box(garage.Object(), "Icon", 150, 0, 150, 50);
    icon.AddComponent<engine::Image>().sprite = "UIReferences/Garage";
    // The icon starts at 100 + 150 = 250 and runs to x 400, so it is the top target at x 270. It
    // has no widget of its own, and the hit passes up to its parent, Garage.
    EXPECT_EQ(Find(scene, {270, 120}), &garage);

    icon.GetComponent<engine::Image>()->raycastTarget = false;
    SceneObject& decoration = Box(canvas, "Sparkle", 100, 100, 50, 50);
    decoration.AddComponent<engine::Image>().raycastTarget = false;
    // Sparkle lies over this point and is no child of Garage; it would block the press if its
    // raycastTarget were on.
    EXPECT_EQ(Find(scene, {110, 110}), &garage);

    auto& toggle = Box(canvas, "Sound", 500, 100, 60, 30).AddComponent<engine::Toggle>();
    auto& slider = Box(canvas, "Volume", 500, 200, 200, 30).AddComponent<engine::Slider>();
    EXPECT_EQ(Find(scene, {510, 110}), &toggle);
    EXPECT_EQ(Find(scene, {690, 210}), &slider);
}

TEST_F(UiHitTestTest, FollowsTheScreenScale) {
    SceneObject& canvas = NewCanvas("Canvas", 0);
    Button& corner = NewButton(canvas, "Corner", 0, 0, 100, 100);
    engine::Input::SetScreenSize(2560, 1440);  // twice the reference size
    // At scale 2 the 100 unit button covers 200 pixels, so 150 is inside and 250 is not. Positions
    // given to Find are screen pixels, not canvas units.
    EXPECT_EQ(Find(scene, {150, 150}), &corner);
    EXPECT_EQ(Find(scene, {250, 150}), nullptr);
}

TEST_F(UiHitTestTest, WidgetsOutsideACanvasAreNotHit) {
    SceneObject& loose = scene.CreateObject("Loose");
    // Stretched without margins, the rect covers the whole screen, so only the lack of a canvas
    // can explain the miss.
    loose.AddComponent<engine::UiRect>().Stretch(0, 0, 0, 0);
    loose.AddComponent<Button>();
    EXPECT_EQ(Find(scene, {10, 10}), nullptr);
}

// The front end lays out and hit-tests every frame; neither may allocate.
TEST_F(UiHitTestTest, LayoutAndHitTestAllocateNothing) {
    SceneObject& canvas = NewCanvas("Canvas", 0);
    Button& play = NewButton(canvas, "Play", 100, 100, 200, 100);
    SceneObject& panel = Box(canvas, "Panel", 0, 0, 1280, 720);
    panel.AddComponent<engine::Image>();
    engine::UiRect& label = *Box(panel, "Label", 10, 10, 100, 20).GetComponent<engine::UiRect>();
    if (!test_support::AllocationCounter::Available()) GTEST_SKIP() << "allocations are not counted here";
    // Counting starts after the scene is built, since creating objects may allocate; only the loop
    // is measured.
    test_support::AllocationCounter counter;
    float sum = 0;
    for (int i = 0; i < 100; ++i) {
        // Each pass adds the label's width, 100, and Play's x, 100. Find adds nothing, because the
        // panel's image lies over Play. Checking the sum afterwards keeps the results in use.
        sum += label.ScreenRect().width + play.GetComponent<engine::UiRect>()->ScreenRect().x;
        sum += Find(scene, {150, 150}) != nullptr ? 1.0f : 0.0f;
    }
    EXPECT_EQ(counter.Count(), 0);
    EXPECT_GT(sum, 0.0f);
}

}  // namespace
