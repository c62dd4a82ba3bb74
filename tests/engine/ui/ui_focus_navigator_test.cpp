#include "engine/ui/ui_focus_navigator.h"

#include <gtest/gtest.h>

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
using engine::KeyCode;
using engine::SceneObject;
using Direction = engine::UiFocusNavigator::Direction;

// A menu of a 1280x720 canvas: a wide main button with three below it (Left, Middle, Right) and a
// coin counter in the top corner; a pop-up with a backdrop over everything, OK and Close, starts hidden.
class UiFocusNavigatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Input::Reset();
        SceneObject& menu = scene.CreateObject("Menu");
        menu.AddComponent<engine::Canvas>();
        coins = &NewButton(menu, "Coins", 1100, 20, 160, 60);
        play = &NewButton(menu, "Play", 380, 300, 520, 120);
        left = &NewButton(menu, "Left", 150, 560, 300, 90);
        middle = &NewButton(menu, "Middle", 490, 560, 300, 90);
        right = &NewButton(menu, "Right", 830, 560, 300, 90);
        play->focusFirst = true;

        popUp = &scene.CreateObject("PopUp", &menu);
        popUp->AddComponent<engine::UiRect>().Stretch(0, 0, 0, 0);
        popUp->AddComponent<engine::Image>().raycastTarget = true;  // the backdrop stops what is under it
        ok = &NewButton(*popUp, "Ok", 400, 400, 200, 80);
        close = &NewButton(*popUp, "Close", 680, 400, 200, 80);
        close->cancel = true;
        popUp->SetActive(false);
        for (Button* b : {coins, play, left, middle, right, ok, close})
            b->OnClick.Add(b, [this, b] { clicked = b; });
    }

    Button& NewButton(SceneObject& parent, const char* name, float x, float y, float w, float h) {
        SceneObject& object = scene.CreateObject(name, &parent);
        object.AddComponent<engine::UiRect>().Place({0, 0}, {0, 0}, {x, y}, {w, h});
        return object.AddComponent<Button>();
    }

    // One frame with `key` pressed: down, read by the navigator, then up again.
    void Key(KeyCode key) {
        engine::Input::SetKey(key, true);
        focus.Refresh(&scene, persistent);
        focus.HandleKeys();
        engine::Input::EndFrame();
        engine::Input::SetKey(key, false);
        engine::Input::EndFrame();
    }
    const engine::Selectable* Focused() {
        focus.Refresh(&scene, persistent);
        return focus.Focused();
    }

    engine::Scene scene{"Menu"};
    engine::Scene persistent{"Persistent"};
    engine::UiFocusNavigator focus;
    Button *coins = nullptr, *play = nullptr, *left = nullptr, *middle = nullptr, *right = nullptr;
    Button *ok = nullptr, *close = nullptr;
    SceneObject* popUp = nullptr;
    const Button* clicked = nullptr;
};

TEST_F(UiFocusNavigatorTest, StartsOnTheMainButtonAndTheFirstKeyOnlyShowsIt) {
    EXPECT_EQ(Focused(), play);
    EXPECT_FALSE(focus.Shown());
    Key(KeyCode::Return);
    EXPECT_EQ(clicked, nullptr) << "a key before the focus is seen presses nothing";
    EXPECT_TRUE(focus.Shown());
    Key(KeyCode::Return);
    EXPECT_EQ(clicked, play);
}

// The nearest button that way, those straight ahead before those off to the side; nothing that way
// leaves the focus where it is.
TEST_F(UiFocusNavigatorTest, ArrowsMoveToTheNearestButtonInThatDirection) {
    Key(KeyCode::Down);  // shows the focus on Play
    const struct {
        KeyCode key;
        const Button* expected;
    } steps[] = {
        {KeyCode::Down, middle}, {KeyCode::Down, middle}, {KeyCode::Left, left},  {KeyCode::Left, left},
        {KeyCode::Up, play},     {KeyCode::Up, coins},    {KeyCode::Down, right},
    };
    for (const auto& step : steps) {
        Key(step.key);
        EXPECT_EQ(focus.Focused(), step.expected) << "after key " << static_cast<int>(step.key);
    }
}

// An open pop-up keeps the focus among its own buttons; Escape presses its cancel button and the focus
// comes back to the screen below. Without a cancel button on screen Escape is left to the game.
TEST_F(UiFocusNavigatorTest, APopUpKeepsTheFocusAndEscapePressesItsCancelButton) {
    Key(KeyCode::Down);
    popUp->SetActive(true);
    EXPECT_EQ(Focused(), ok) << "nothing under the backdrop can take the focus";
    Key(KeyCode::Right);
    EXPECT_EQ(focus.Focused(), close);
    for (KeyCode away : {KeyCode::Up, KeyCode::Down}) {
        Key(away);
        EXPECT_EQ(focus.Focused(), close) << "the buttons below are out of reach";
    }

    close->OnClick.Add(popUp, [this] { popUp->SetActive(false); });
    engine::Input::SetKey(KeyCode::Escape, true);
    focus.Refresh(&scene, persistent);
    focus.HandleKeys();
    EXPECT_EQ(clicked, close);
    EXPECT_FALSE(engine::Input::GetKeyDown(KeyCode::Escape)) << "used up: the game does not see it too";
    engine::Input::EndFrame();
    engine::Input::SetKey(KeyCode::Escape, false);
    engine::Input::EndFrame();
    EXPECT_EQ(Focused(), play);

    engine::Input::SetKey(KeyCode::Escape, true);
    focus.Refresh(&scene, persistent);
    focus.HandleKeys();
    EXPECT_TRUE(engine::Input::GetKeyDown(KeyCode::Escape)) << "no cancel button: the game's own Escape";
}

// A card with no backdrop (a tutorial's explanation) leaves the buttons beside it reachable; its own
// first button still takes the focus when it opens, so Return answers the card rather than pressing the
// button the focus was on. Once it is there, the keys move freely again.
TEST_F(UiFocusNavigatorTest, ACardThatOpensBesideTheFocusTakesItToItsFirstButton) {
    SceneObject& card = scene.CreateObject("Card", scene.Find("Menu"));
    Button& next = NewButton(card, "Next", 1000, 300, 200, 80);
    next.focusFirst = true;
    card.SetActive(false);
    Key(KeyCode::Down);
    Key(KeyCode::Right);
    ASSERT_EQ(focus.Focused(), right);

    card.SetActive(true);
    EXPECT_EQ(Focused(), &next);
    EXPECT_TRUE(focus.Shown()) << "a shown focus stays shown on its way to the card";
    Key(KeyCode::Down);
    EXPECT_EQ(focus.Focused(), right) << "the card's button keeps no hold on the focus";
    EXPECT_EQ(Focused(), right);
}

TEST_F(UiFocusNavigatorTest, GreyedOutButtonsAreSkippedAndAPointerPressHidesTheFocus) {
    Key(KeyCode::Down);
    middle->interactable = false;
    Key(KeyCode::Down);
    EXPECT_NE(focus.Focused(), middle);
    EXPECT_TRUE(focus.Focused() == left || focus.Focused() == right);
    engine::Input::SetPointerHeld(true);
    focus.Refresh(&scene, persistent);
    EXPECT_FALSE(focus.Shown());
}

// Return is a tap on the focused widget: what listens for the pointer going down (a row of stars that
// sets the pressed one's neighbours) hears it before the button clicks or the switch flips.
TEST_F(UiFocusNavigatorTest, ReturnPressesTheWayAFingerDoesPointerDownFirst) {
    SceneObject& object = scene.CreateObject("Star", scene.Find("Menu"));
    object.AddComponent<engine::UiRect>().Place({0, 0}, {0, 0}, {490, 670}, {80, 40});
    auto& star = object.AddComponent<engine::Toggle>();
    struct Heard {
        int downs = 0;
        bool doneAtDown = true;
    } button, toggle;
    play->OnPointerDown.Add(this, [&] { button = {button.downs + 1, clicked == play}; });
    star.OnPointerDown.Add(this, [&] { toggle = {toggle.downs + 1, star.IsOn()}; });

    Key(KeyCode::Return);  // shows the focus on Play
    Key(KeyCode::Return);
    EXPECT_EQ(clicked, play);
    EXPECT_EQ(button.downs, 1);
    EXPECT_FALSE(button.doneAtDown) << "heard before the click";

    for (int i = 0; i < 3; ++i) Key(KeyCode::Down);
    ASSERT_EQ(focus.Focused(), &star);
    Key(KeyCode::Return);
    EXPECT_TRUE(star.IsOn());
    EXPECT_EQ(toggle.downs, 1);
    EXPECT_FALSE(toggle.doneAtDown) << "heard before the flip";

    star.interactable = false;
    EXPECT_FALSE(focus.Press()) << "a greyed-out switch takes no press";
    EXPECT_EQ(toggle.downs, 1);
}

// A volume slider under the buttons: Left and Right move its knob, Up leaves it.
TEST_F(UiFocusNavigatorTest, LeftAndRightMoveAFocusedSlidersKnob) {
    SceneObject& object = scene.CreateObject("Volume", scene.Find("Menu"));
    object.AddComponent<engine::UiRect>().Place({0, 0}, {0, 0}, {490, 670}, {300, 40});
    auto& volume = object.AddComponent<engine::Slider>();
    volume.SetNormalizedValue(0.5f);
    Key(KeyCode::Down);  // shows the focus on Play
    Key(KeyCode::Down);
    Key(KeyCode::Down);
    ASSERT_EQ(focus.Focused(), &volume);
    Key(KeyCode::Right);
    EXPECT_NEAR(volume.NormalizedValue(), 0.6f, 1e-4f);
    Key(KeyCode::Left);
    Key(KeyCode::Left);
    EXPECT_NEAR(volume.NormalizedValue(), 0.4f, 1e-4f);
    EXPECT_EQ(focus.Focused(), &volume);
    Key(KeyCode::Up);
    EXPECT_EQ(focus.Focused(), middle);
}

}  // namespace
