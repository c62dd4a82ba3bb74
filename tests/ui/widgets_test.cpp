// The wallet, level and gas widgets of the menu.

#include "engine/prefs.h"
#include "engine/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/coins_panels.h"
#include "game/ui/coins_setter.h"
#include "game/ui/gas_bar_setter.h"
#include "game/ui/gas_setter.h"
#include "game/ui/hard_coins_setter.h"
#include "game/ui/player_level_setter.h"
#include "game/ui/player_px_bar_setter.h"
#include "game/ui/player_px_setter.h"
#include "ui/game_fixture.h"

namespace {

using game::GuiManager;

// Builds a "Menu" scene around a single widget, changes the game state through GuiManager's
// setters and reads back the text, fill or colour the widget produced. The two helpers create the
// scene and hand out pointers to its components. Opening another scene replaces the widget under
// test, so use those pointers only until the next open.
class WidgetsTest : public GameTest {
protected:
    // Handed to the counter by TextWidget, so the colour checks compare with values chosen here,
    // whatever the widget's defaults are.
    static constexpr engine::Color GAIN{0.2f, 0.9f, 0.4f, 1.0f};
    static constexpr engine::Color SPEND{1.0f, 0.3f, 0.3f, 1.0f};
    // An object with a text (or image) and the widget `T`; `extra` receives the extra-coins text.
    template <class T>
    T& TextWidget(engine::Text** text, engine::Text** extra = nullptr) {
        // The builder fills this local by reference, which works because Open runs the builder
        // before it returns.
        T* made = nullptr;
        Open("Menu", [&](engine::Scene& scene) {
            engine::SceneObject& object = scene.CreateObject("Widget");
            *text = &object.AddComponent<engine::Text>();
            made = &object.AddComponent<T>();
            // For a widget that is not a BalanceCounter this branch is not compiled, so `extra`
            // may stay null. A BalanceCounter needs a real pointer, since it is written through
            // here.
            if constexpr (std::is_base_of_v<game::BalanceCounter, T>) {
                engine::SceneObject& extraObject = scene.CreateObject("Extra", &object);
                *extra = &extraObject.AddComponent<engine::Text>();
                made->extraCoins = *extra;
                made->gainColor = GAIN;
                made->spendColor = SPEND;
                // Starts hidden, so a later active state shows that the widget itself switched it
                // on.
                extraObject.SetActive(false);
            }
        });
        // One frame lets the widget start before the test reads it.
        Frames(1);
        return *made;
    }
    // Pass `enabled` as false to change the game state before the bar can react, then enable it in
    // the test. `startFill` is the fill the bar animates or jumps from.
    template <class T>
    T& ImageWidget(engine::Image** image, float startFill, bool enabled = true) {
        T* made = nullptr;
        Open("Menu", [&](engine::Scene& scene) {
            engine::SceneObject& object = scene.CreateObject("Bar");
            *image = &object.AddComponent<engine::Image>();
            (*image)->fillAmount = startFill;
            made = &object.AddComponent<T>();
            made->SetEnabled(enabled);
        });
        Frames(1);
        return *made;
    }
};

TEST_F(WidgetsTest, CoinCounterShowsTheGainAtOnceAndTheTotalHalfASecondLater) {
    GuiManager::SetCoins(120);
    engine::Text* text = nullptr;
    engine::Text* extra = nullptr;
    TextWidget<game::CoinsSetter>(&text, &extra);
    EXPECT_EQ(text->text, "120");

    // No frame runs between the change and the checks: the difference, 170 - 120 = 50, must appear
    // inside the setter call while the total still reads 120.
    GuiManager::SetCoins(170);
    EXPECT_EQ(extra->text, "+ 50");
    EXPECT_EQ(extra->color, GAIN);
    EXPECT_TRUE(extra->Object().ActiveSelf());
    EXPECT_EQ(text->text, "120");
    // Slightly over half a second, so the delayed total is due despite the 0.02 s frame steps.
    RunFor(0.52);
    EXPECT_EQ(text->text, "170");

    GuiManager::SetCoins(70);
    EXPECT_EQ(extra->text, "- 100") << "a spend reads as one";
    EXPECT_EQ(extra->color, SPEND);
    RunFor(0.52);
    EXPECT_EQ(text->text, "70");
}

// The difference goes a while after the change, so an old spend is not still read under the counter on
// the next screen; a change made meanwhile keeps its own difference up for its own time.
TEST_F(WidgetsTest, TheCountersDifferenceGoesAWhileAfterTheLatestChange) {
    GuiManager::SetHardCoins(15);
    engine::Text* text = nullptr;
    engine::Text* extra = nullptr;
    TextWidget<game::HardCoinsSetter>(&text, &extra);
    // Waits are fractions of the widget's own constant, so the test holds if that duration
    // changes.
    const double time = game::BalanceCounter::DIFFERENCE_TIME;
    GuiManager::SetHardCoins(0);
    EXPECT_EQ(extra->text, "- 15");
    RunFor(time * 0.6);
    GuiManager::SetHardCoins(10);
    // Measured from the latest balance, 10 - 0; from the original 15 it would read "- 5".
    EXPECT_EQ(extra->text, "+ 10");
    // Now 1.2 times the duration after the first change but only 0.6 after the second. The next
    // wait brings the second to 1.1, past its end.
    RunFor(time * 0.6);
    EXPECT_TRUE(extra->Object().ActiveSelf()) << "the first change's time is up, not the second's";
    RunFor(time * 0.5);
    EXPECT_FALSE(extra->Object().ActiveSelf());
    EXPECT_EQ(text->text, "10");
}

TEST_F(WidgetsTest, HardCoinCounterFollowsHardCoinsOnly) {
    GuiManager::SetHardCoins(3);
    engine::Text* text = nullptr;
    engine::Text* extra = nullptr;
    TextWidget<game::HardCoinsSetter>(&text, &extra);
    EXPECT_EQ(text->text, "3");
    // A change to the other currency must leave the difference hidden, as the builder left it.
    GuiManager::SetCoins(999);
    EXPECT_FALSE(extra->Object().ActiveSelf());
    GuiManager::SetHardCoins(5);
    EXPECT_EQ(extra->text, "+ 2");
    RunFor(0.52);
    EXPECT_EQ(text->text, "5");
}

TEST_F(WidgetsTest, LevelBadgeShowsTheLevelAndSetsTheComputerDifficulty) {
    engine::Text* text = nullptr;
    TextWidget<game::PlayerLevelSetter>(&text);
    EXPECT_EQ(text->text, "1");
    // Levels on both sides of the two boundaries: 3 to 4 turns Easy into Medium, 6 to 7 turns
    // Medium into Hard.
    const std::pair<int, const char*> cases[] = {
        {3, "Easy"}, {4, "Medium"}, {6, "Medium"}, {7, "Hard"}, {12, "Hard"}};
    for (const auto& [level, difficulty] : cases) {
        GuiManager::SetPlayerLevel(level);
        EXPECT_EQ(text->text, std::to_string(level));
        EXPECT_EQ(engine::Prefs::GetString("AiDifficulty"), difficulty) << level;
    }
}

TEST_F(WidgetsTest, ExperienceTextShowsProgressTowardsTheNextLevel) {
    GuiManager::SetPlayerLevel(2);
    GuiManager::SetPlayerPx(140);
    engine::Text* text = nullptr;
    TextWidget<game::PlayerPxSetter>(&text);
    EXPECT_EQ(text->text, "140/143");
    GuiManager::SetPlayerPx(10);
    EXPECT_EQ(text->text, "10/143");
}

TEST_F(WidgetsTest, ExperienceBarRisesOverTwoSeconds) {
    GuiManager::SetPlayerPx(12);  // 12 of the 60 level 2 needs: 0.2
    engine::Image* bar = nullptr;
    // Starting at the target, 12 / 60, keeps the bar still until the next change.
    ImageWidget<game::PlayerPxBarSetter>(&bar, 0.2f);
    EXPECT_NEAR(bar->fillAmount, 0.2f, 1e-4f);
    GuiManager::SetPlayerPx(36);  // 0.6
    // Halfway through the two seconds the fill is midway between 0.2 and 0.6, hence 0.4.
    RunFor(1.0);
    EXPECT_NEAR(bar->fillAmount, 0.4f, 0.02f);
    RunFor(1.1);
    EXPECT_NEAR(bar->fillAmount, 0.6f, 1e-4f);
}

TEST_F(WidgetsTest, ExperienceBarWrapsThroughFullAfterALevelUp) {
    engine::Image* bar = nullptr;
    // Left disabled so that level and experience both change before the bar sees either.
    auto& setter = ImageWidget<game::PlayerPxBarSetter>(&bar, 0.8f, false);
    GuiManager::SetPlayerLevel(2);
    GuiManager::SetPlayerPx(143 / 10);  // about 0.1 of level 3's need
    // The integer division above gives 14, so the target is 14 / 143, about 0.098, well below the
    // 0.8 on show.
    const float target = 14.0f / 143.0f;
    setter.SetEnabled(true);
    // Half of the first second covers half the way from 0.8 to 1. A bar sinking straight to the
    // target would be near 0.62 here.
    RunFor(0.5);
    EXPECT_NEAR(bar->fillAmount, 0.9f, 0.02f);  // on its way to full
    // At 1.1 s the second leg has just begun from zero, a tenth of the way to 0.098.
    RunFor(0.6);
    EXPECT_LT(bar->fillAmount, 0.05f);  // then from empty
    RunFor(1.0);
    EXPECT_NEAR(bar->fillAmount, target, 1e-4f);
    EXPECT_NEAR(game::PlayerPxBarSetter::TargetFill(), target, 1e-6f);
}

TEST_F(WidgetsTest, GasCounterAndBarFollowTheGas) {
    GuiManager::SetGasAmount(7);
    engine::Text* text = nullptr;
    TextWidget<game::GasSetter>(&text);
    EXPECT_EQ(text->text, "7/10");
    engine::Image* bar = nullptr;
    // Loads a new "Menu" in place of the first, so `text` is not read after this. The full start
    // fill shows that 0.7 came from the widget.
    ImageWidget<game::GasBarSetter>(&bar, 1.0f);
    EXPECT_NEAR(bar->fillAmount, 0.7f, 1e-6f);
    // Unlike the experience bar, this one is expected to jump: no frame runs before the check.
    GuiManager::SetGasAmount(0);
    EXPECT_NEAR(bar->fillAmount, 0.0f, 1e-6f);
}

// The bar warns only when the tank runs low: a full one is not drawn in the warning colour.
TEST_F(WidgetsTest, GasBarTurnsToTheWarningColourWhenTheTankRunsLow) {
    engine::Image* bar = nullptr;
    auto& setter = ImageWidget<game::GasBarSetter>(&bar, 1.0f);
    // The limit lies between 3, still the normal colour, and 2, already the warning one.
    const struct {
        int gas;
        bool low;
    } cases[] = {{10, false}, {3, false}, {2, true}, {1, true}, {0, true}};
    for (const auto& c : cases) {
        GuiManager::SetGasAmount(c.gas);
        const engine::Color expected = c.low ? setter.lowColor : setter.okColor;
        EXPECT_EQ(bar->color.r, expected.r) << c.gas;
        EXPECT_EQ(bar->color.g, expected.g) << c.gas;
    }
}

TEST_F(WidgetsTest, GasCounterRedrawsOnChangeOnlyWhileEnabled) {
    engine::Text* text = nullptr;
    auto& gas = TextWidget<game::GasSetter>(&text);
    EXPECT_EQ(text->text, "10/10");  // a fresh installation has a full tank
    GuiManager::SetGasAmount(0);
    EXPECT_EQ(text->text, "0/10");
    gas.SetEnabled(false);
    // The disabled counter misses this change, and enabling it must redraw from the current amount
    // without waiting for another change.
    GuiManager::SetGasAmount(4);
    EXPECT_EQ(text->text, "0/10");
    gas.SetEnabled(true);
    EXPECT_EQ(text->text, "4/10");
}

TEST_F(WidgetsTest, CoinPopUpsOpenOnRequestWhileEnabled) {
    game::CoinsPanels* panels = nullptr;
    engine::SceneObject* coins = nullptr;
    engine::SceneObject* gems = nullptr;
    Open("Menu", [&](engine::Scene& scene) {
        engine::SceneObject& root = scene.CreateObject("Panels");
        coins = &scene.CreateObject("Coins", &root);
        gems = &scene.CreateObject("Gems", &root);
        panels = &root.AddComponent<game::CoinsPanels>();
        panels->coinsPopUp = coins;
        panels->hardCoinsPopUp = gems;
        coins->SetActive(false);
        gems->SetActive(false);
    });
    Frames(1);
    game::CoinsPanels::ShowHardCoins.Raise();
    EXPECT_TRUE(gems->ActiveSelf());
    EXPECT_FALSE(coins->ActiveSelf());
    // From here the request event must go unanswered, while a direct call to the method still
    // opens the pop-up.
    panels->SetEnabled(false);
    game::CoinsPanels::ShowCoins.Raise();
    EXPECT_FALSE(coins->ActiveSelf());
    panels->CoinsPanel();  // a screen button still works
    EXPECT_TRUE(coins->ActiveSelf());
}

}  // namespace
