// The menu tutorial on the game's own menu: which buttons each step leaves a player, the gift, and the
// tutorial garage's purchase.

#include "game/ui/tutorial_manager.h"

#include <cstdio>
#include <string>

#include "content/scene_registry.h"
#include "engine/input.h"
#include "engine/prefs.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_focus_navigator.h"
#include "engine/ui/ui_hit_test.h"
#include "engine/ui/ui_rect.h"
#include "game/progression/gui_manager.h"
#include "game/progression/item_info.h"
#include "game/progression/serialization_manager.h"
#include "game/services/races_finished.h"
#include "game/ui/tutorial_mask.h"
#include "platform/ads/consent.h"
#include "ui/game_fixture.h"

namespace {

using game::TutorialManager;
using State = TutorialManager::states;

// Paths below MenuCanvas. ExpectOnlyReachable compares them with the live button as text, so a
// name must be passed to it exactly as it is written here.
constexpr const char* MENU_BUTTONS[] = {"QuickRaceButton", "GarageButton",       "SeasonButton",
                                        "OptionsButton",   "TopBar/CoinsButton", "TopBar/GemsButton",
                                        "TopBar/GasButton"};

class TutorialManagerTest : public GameTest {
protected:
    // Called by each test rather than from SetUp, so that a test can save a tutorial step, coins
    // or cars first; the menu takes them into account as it opens.
    void Boot() {
        platform::Consent::GrantDataPrivacyConsent();
        content::RegisterScenes();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Boot"));
        RunFor(1.1);
        ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "MainMenu");
    }
    // Back from a race: the menu opens again.
    static void ReopenMenu() { ASSERT_TRUE(engine::SceneManager::LoadSceneNow("MainMenu")); }

    static engine::SceneObject* Find(const std::string& path) {
        return engine::SceneManager::Active().Find("MenuCanvas/" + path);
    }
    static bool Shown(const std::string& path) {
        engine::SceneObject* object = Find(path);
        return object != nullptr && object->ActiveInHierarchy();
    }
    static engine::Button& ButtonOf(const std::string& path) {
        engine::SceneObject* object = Find(path);
        // GoogleTest's ASSERT macros need a function that returns void, so a missing path is
        // reported by EXPECT, with its name, just before the pointer is used.
        EXPECT_NE(object, nullptr) << path;
        return *object->GetComponent<engine::Button>();
    }
    // A pointer pressing the middle of the button reaches it.
    static bool Reachable(const std::string& path) {
        engine::SceneObject* object = Find(path);
        if (object == nullptr || !object->ActiveInHierarchy()) return false;
        const engine::Vector2 centre = object->GetComponent<engine::UiRect>()->ScreenRect().Center();
        // The hit test answers with what a pointer would really get at that spot. A mask or card
        // lying over the button changes the answer, so a button can be shown and still not be
        // reachable.
        return engine::UiHitTest::Find(engine::SceneManager::Active(), centre) ==
               object->GetComponent<engine::Selectable>();
    }
    // An empty name matches no button, so passing "" checks that the whole menu is covered.
    static void ExpectOnlyReachable(const std::string& live) {
        for (const char* button : MENU_BUTTONS)
            EXPECT_EQ(Reachable(button), button == live) << button << " with only " << live << " live";
    }
    static const game::ItemInfo& Car(const char* id) { return *game::GuiManager::GetItemById(id); }
    static engine::Rect RectOf(const std::string& path) {
        return Find(path)->GetComponent<engine::UiRect>()->ScreenRect();
    }
    // The mask's arrow stands between its hint and the live button, its tip over the button.
    void ExpectArrowPointsAt(const std::string& mask, const std::string& button) {
        RunFor(0.05);  // a card closed a moment ago lets the pointers show from the next frame
        ASSERT_TRUE(Shown(mask + "/HintArrow")) << mask;
        const engine::Rect arrow = RectOf(mask + "/HintArrow");
        const engine::Rect hint = RectOf(mask + "/Hint");
        const engine::Rect live = RectOf(button);
        const std::string& sprite = Find(mask + "/HintArrow")->GetComponent<engine::Image>()->sprite;
        // Slack for rounding, in screen units: edges that should touch may differ by this much.
        constexpr float EDGE = 0.5f;
        // With y growing downwards, the order from top to bottom is hint, arrow, button here, and
        // button, arrow, hint in the other branch. The arrow touches the hint but must leave a gap
        // before the button in both.
        if (sprite == game::TutorialMask::ARROW_DOWN_SPRITE) {
            EXPECT_NEAR(arrow.y, hint.YMax(), EDGE) << mask << ": hangs from the hint";
            EXPECT_LT(arrow.YMax(), live.y) << mask << ": stops short of the button";
        } else {
            ASSERT_EQ(sprite, game::TutorialMask::ARROW_UP_SPRITE) << mask;
            EXPECT_NEAR(arrow.YMax(), hint.y, EDGE) << mask << ": stands on the hint";
            EXPECT_GT(arrow.y, live.YMax()) << mask << ": stops short of the button";
        }
        EXPECT_GE(arrow.x, hint.x) << mask;
        EXPECT_LE(arrow.XMax(), hint.XMax()) << mask;
        // The hint stands clear of the screen's sides, not against either edge.
        EXPECT_GT(hint.x, EDGE) << mask;
        EXPECT_LT(hint.XMax(), static_cast<float>(engine::Input::ScreenWidth()) - EDGE) << mask;
        // The arrow's middle stands for its tip and must fall strictly between the button's sides.
        EXPECT_GT(arrow.Center().x, live.x) << mask << ": the tip over the button";
        EXPECT_LT(arrow.Center().x, live.XMax()) << mask << ": the tip over the button";
    }
};

TEST_F(TutorialManagerTest, WritingTheSameStepTwiceRaisesTheChangeOnce) {
    int changes = 0;
    // The event is static and outlives the test, while the handler refers to a local counter. It
    // is registered under this fixture's address so that the Remove at the end can take it off
    // again.
    TutorialManager::OnChangeState.Add(this, [&changes] { ++changes; });
    // Nothing is saved yet, so the current step is quickRace and the first write is a change; the
    // second write finds garage already there and stays silent.
    TutorialManager::SetCurrentState(State::garage);
    TutorialManager::SetCurrentState(State::garage);
    EXPECT_EQ(changes, 1);
    TutorialManager::SetCurrentState(State::seasonMode);
    EXPECT_EQ(changes, 2);
    // Steps are stored as numbers, 1 for garage and 2 for seasonMode. The -1 would show that
    // nothing was written at all.
    EXPECT_EQ(game::SerializationManager::ReadFileInt(TutorialManager::STATE_KEY, -1), 2);
    TutorialManager::OnChangeState.Remove(this);
}

// Progress says nothing about the tutorial: only the saved step does.
TEST_F(TutorialManagerTest, UnsavedStepIsTheFirstForEveryPlayer) {
    struct Case {
        const char* what;
        // A stored value of -1 means that no step is saved for the case; 9 lies outside the known
        // steps and must read as completed, so a damaged file cannot trap a player in the
        // tutorial.
        int level, px, stored;
        State expected;
    } cases[] = {
        {"new player", 1, 0, -1, State::quickRace},
        {"raced without a saved step", 3, 40, -1, State::quickRace},
        {"experience without a level", 1, 20, -1, State::quickRace},
        {"saved step wins over progress", 3, 40, 1, State::garage},
        {"damaged step", 1, 0, 9, State::completed},
    };
    for (const Case& c : cases) {
        game::GuiManager::SetPlayerLevel(c.level);
        game::GuiManager::SetPlayerPx(c.px);
        if (c.stored >= 0) game::SerializationManager::SaveFile(TutorialManager::STATE_KEY, c.stored);
        EXPECT_EQ(TutorialManager::GetCurrentState(), c.expected) << c.what;
        // Deletes the saved step so that the next case starts without one. This works because the
        // step is read from its file on each call, not kept in memory.
        std::remove(game::SerializationManager::PathOf(TutorialManager::STATE_KEY).c_str());
    }
}

TEST_F(TutorialManagerTest, NewPlayerCanReachOnlyTheQuickRaceButtonByPointerAndFocus) {
    Boot();
    // The welcome comes first, over everything: only its next button answers.
    ASSERT_TRUE(Shown("Tutorial/MainPanel"));
    ExpectOnlyReachable("");
    ASSERT_TRUE(Reachable("Tutorial/MainPanel/TutorialNextButton"));
    ButtonOf("Tutorial/MainPanel/TutorialNextButton").Click();
    ExpectOnlyReachable("QuickRaceButton");

    engine::UiFocusNavigator focus;
    // Refreshed only after the welcome is closed, so the navigator sees the menu as the player now
    // does. It is given the persistent scene too, whose controls must not take the focus either.
    focus.Refresh(&engine::SceneManager::Active(), engine::SceneManager::Persistent());
    using Direction = engine::UiFocusNavigator::Direction;
    // Every direction is tried, and Down once more at the end, since the way out of the allowed
    // button could depend on where the last move came from.
    for (Direction way :
         {Direction::Down, Direction::Left, Direction::Right, Direction::Up, Direction::Down}) {
        focus.Move(way);
        ASSERT_NE(focus.Focused(), nullptr);
        EXPECT_EQ(focus.Focused()->Object().name, "QuickRaceButton");
    }
}

TEST_F(TutorialManagerTest, TutorialRaceLendsTheTopCarAndTheNextMenuGivesTheBasicCarsPriceOnce) {
    Boot();
    ButtonOf("Tutorial/MainPanel/TutorialNextButton").Click();
    ButtonOf("QuickRaceButton").Click();
    const game::ItemInfo& pro = Car("car_hyper");
    EXPECT_TRUE(pro.IsUnlocked());
    EXPECT_TRUE(pro.IsSelected());
    // The click only notes that the garage step is due; the step itself changes, and the gift
    // arrives, when the menu next opens.
    EXPECT_TRUE(TutorialManager::GetChangeToGarage());
    // The first race starts without the pole-position offer: the loading overlay is up at once.
    EXPECT_FALSE(Shown("PolePosition"));
    EXPECT_TRUE(Shown("Loading"));
    EXPECT_EQ(game::GuiManager::GetHardCoins(), 0);

    const int price = Car("car_hatch").priceInHardCoins;
    // The expected gift is this price, so a price of zero would let the test pass without any
    // gift.
    ASSERT_GT(price, 0);
    ReopenMenu();
    EXPECT_EQ(game::GuiManager::GetHardCoins(), price);
    EXPECT_EQ(TutorialManager::GetCurrentState(), State::garage);
    ASSERT_TRUE(Shown("Tutorial/MainPanel/GiftText"));
    ButtonOf("Tutorial/MainPanel/TutorialNextButton").Click();
    ExpectOnlyReachable("GarageButton");

    // The step is still garage at this second opening, so the gift must hang on the note left by
    // the race and not on the step alone.
    ReopenMenu();
    EXPECT_EQ(game::GuiManager::GetHardCoins(), price) << "the gift is given once";
}

TEST_F(TutorialManagerTest, TutorialGarageSellsTheBasicCarForItsGemsAndLeadsToTheSeason) {
    game::SerializationManager::SaveFile(TutorialManager::STATE_KEY, static_cast<int>(State::garage));
    const game::ItemInfo& basic = Car("car_hatch");
    const game::ItemInfo& pro = Car("car_hyper");
    // Sets up what the tutorial race leaves behind, the top car lent and selected, without going
    // through that race.
    pro.SetUnlocked(true);
    pro.SelectItem();
    // Five more than the price, so the 5 left after the purchase shows that exactly the price was
    // taken.
    game::GuiManager::SetHardCoins(basic.priceInHardCoins + 5);
    Boot();
    ButtonOf("Tutorial/MainPanel/TutorialNextButton").Click();
    ButtonOf("GarageButton").Click();
    EXPECT_FALSE(pro.IsUnlocked()) << "the lent car goes back";
    EXPECT_TRUE(Car("car_rookie").IsSelected());
    // The garage displays the car that is for sale, although the selected car is now another one.
    EXPECT_EQ(Find("Garage/CarName")->GetComponent<engine::Text>()->text, basic.itemName);
    EXPECT_FALSE(Shown("Garage/GaragePanel"));
    // The panel opens after a fixed delay, and the extra 0.05 s carries the run past it. The check
    // before this line shows that it was not open at once.
    RunFor(TutorialManager::GARAGE_PANEL_DELAY + 0.05);
    ASSERT_TRUE(Shown("Garage/GaragePanel"));
    EXPECT_EQ(Find("Garage/GaragePanel/Price/Amount")->GetComponent<engine::Text>()->text,
              std::to_string(basic.priceInHardCoins));
    ButtonOf("Garage/GaragePanel/TutorialNextButton").Click();
    EXPECT_TRUE(Reachable("Garage/Unlock/BuyHardCoinsButton"));
    for (const char* covered : {"Garage/BackButton", "Garage/NextCarButton", "Garage/Unlock/BuyCoinsButton"})
        EXPECT_FALSE(Reachable(covered)) << covered;

    ButtonOf("Garage/Unlock/BuyHardCoinsButton").Click();
    EXPECT_EQ(game::GuiManager::GetHardCoins(), 5);
    EXPECT_TRUE(basic.IsUnlocked());
    EXPECT_TRUE(basic.IsSelected());
    EXPECT_EQ(TutorialManager::GetCurrentState(), State::seasonMode);
    EXPECT_TRUE(Reachable("Garage/BackButton"));
    // Buying moves the mask from the buy button to the way back, so browsing other cars stays
    // blocked until the player leaves the garage.
    EXPECT_FALSE(Reachable("Garage/PrevCarButton"));

    ButtonOf("Garage/BackButton").Click();
    ExpectOnlyReachable("SeasonButton");
    ButtonOf("SeasonButton").Click();
    EXPECT_EQ(TutorialManager::GetCurrentState(), State::completed);
}

TEST_F(TutorialManagerTest, EachHintsArrowPointsAtItsLiveButton) {
    Boot();
    ButtonOf("Tutorial/MainPanel/TutorialNextButton").Click();
    ExpectArrowPointsAt("Tutorial/MaskQuickRace", "QuickRaceButton");

    // Writing the step straight to its file jumps ahead without a race, but it does not raise
    // OnChangeState, so the menu has to be reopened to take it up.
    game::SerializationManager::SaveFile(TutorialManager::STATE_KEY, static_cast<int>(State::garage));
    // Exactly the price is enough for the purchase further down, which is what brings up the arrow
    // for the way back.
    game::GuiManager::SetHardCoins(Car("car_hatch").priceInHardCoins);
    ReopenMenu();
    ButtonOf("Tutorial/MainPanel/TutorialNextButton").Click();
    ExpectArrowPointsAt("Tutorial/MaskGarage", "GarageButton");
    ButtonOf("GarageButton").Click();
    RunFor(TutorialManager::GARAGE_PANEL_DELAY + 0.05);
    ButtonOf("Garage/GaragePanel/TutorialNextButton").Click();
    ExpectArrowPointsAt("Garage/MaskBuyCar", "Garage/Unlock/BuyHardCoinsButton");
    ButtonOf("Garage/Unlock/BuyHardCoinsButton").Click();
    ExpectArrowPointsAt("Garage/MaskBack", "Garage/BackButton");
    ButtonOf("Garage/BackButton").Click();
    ExpectArrowPointsAt("Tutorial/MaskSeason", "SeasonButton");
}

// The card of a step is read first: the mask under it points at nothing until the card is closed.
TEST_F(TutorialManagerTest, AHintWaitsUntilTheCardAboveItIsClosed) {
    game::SerializationManager::SaveFile(TutorialManager::STATE_KEY, static_cast<int>(State::garage));
    Boot();
    ASSERT_TRUE(Shown("Tutorial/MainPanel"));
    // The mask itself is already active under the card; only its pointers are held back, which is
    // why they are checked one by one.
    ASSERT_TRUE(Shown("Tutorial/MaskGarage"));
    for (const char* pointer : {"Hint", "HintArrow", "OutlineTop"})
        EXPECT_FALSE(Shown(std::string("Tutorial/MaskGarage/") + pointer)) << pointer;
    EXPECT_TRUE(Shown("Tutorial/MaskGarage/DimTop")) << "the menu stays dimmed";
    ButtonOf("Tutorial/MainPanel/TutorialNextButton").Click();
    // The pointers come back on a later frame, not within the click, so a few frames must pass
    // first.
    RunFor(0.05);
    for (const char* pointer : {"Hint", "HintArrow", "OutlineTop"})
        EXPECT_TRUE(Shown(std::string("Tutorial/MaskGarage/") + pointer)) << pointer;
}

TEST_F(TutorialManagerTest, FinishedTutorialShowsNoMaskAfterARestart) {
    game::SerializationManager::SaveFile(TutorialManager::STATE_KEY, static_cast<int>(State::completed));
    Boot();
    for (const char* mask : {"Tutorial/MaskQuickRace", "Tutorial/MaskGarage", "Tutorial/MaskSeason",
                             "Tutorial/MainPanel", "Garage/MaskBuyCar", "Garage/MaskBack"})
        EXPECT_FALSE(Shown(mask)) << mask;
    for (const char* button : MENU_BUTTONS) EXPECT_TRUE(Reachable(button)) << button;
}

// The gift's words after the tutorial's race follow the place the player got: praise on the podium,
// comfort further back (and praise for a save from before the place was kept).
TEST_F(TutorialManagerTest, TheGiftsWordsFollowThePlaceOfTheTutorialsRace) {
    // 3 is the last podium place and 4 the first behind it, so these two cases fix the boundary. 0
    // stands for no place on record.
    const struct {
        int place;
        const char* shown;
        const char* hidden;
    } cases[] = {
        {0, "GiftText", "GiftTextBehind"}, {1, "GiftText", "GiftTextBehind"},
        {3, "GiftText", "GiftTextBehind"}, {4, "GiftTextBehind", "GiftText"},
        {8, "GiftTextBehind", "GiftText"},
    };
    Boot();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        engine::Prefs::SetInt(game::RacesFinished::FIRST_PLACE_KEY, c.place);
        // Each round saves place and step before reopening, because the words are chosen as the
        // menu opens.
        game::SerializationManager::SaveFile(TutorialManager::STATE_KEY, static_cast<int>(State::garage));
        ReopenMenu();
        EXPECT_TRUE(Shown(std::string("Tutorial/MainPanel/") + c.shown));
        EXPECT_FALSE(Shown(std::string("Tutorial/MainPanel/") + c.hidden));
    }
    // The last case was place 8, so the comforting text is the one on show, and it must not borrow
    // the words of praise.
    const std::string behind = Find("Tutorial/MainPanel/GiftTextBehind")->GetComponent<engine::Text>()->text;
    EXPECT_NE(behind.find("Tough race!"), std::string::npos) << behind;
    EXPECT_EQ(behind.find("Well driven"), std::string::npos) << behind;
}

// The news of the version waits while the tutorial runs, from the welcome to the season's story, and
// comes up two seconds into the first menu after it; a player past it sees it on the first menu.
TEST_F(TutorialManagerTest, TheVersionNewsWaitsForTheEndOfTheTutorial) {
    Boot();
    // Well past the two seconds after which the news would appear, so its absence here is not a
    // matter of timing.
    RunFor(5.0);
    EXPECT_FALSE(Shown("VersionNotes")) << "over the welcome";
    ReopenMenu();
    game::SerializationManager::SaveFile(TutorialManager::STATE_KEY, static_cast<int>(State::seasonMode));
    ReopenMenu();
    RunFor(5.0);
    EXPECT_FALSE(Shown("VersionNotes")) << "over the season step";
    ASSERT_TRUE(Reachable("SeasonButton"));
    ButtonOf("SeasonButton").Click();
    EXPECT_EQ(TutorialManager::GetCurrentState(), State::completed);
    // Completing the tutorial does not release the news in the menu already open, however long it
    // stays open; it takes a new opening.
    RunFor(5.0);
    EXPECT_FALSE(Shown("VersionNotes")) << "over the season and its story";
    ReopenMenu();
    // Brackets the two-second delay: nothing at 1.9 s, shown by 2.1 s.
    RunFor(1.9);
    EXPECT_FALSE(Shown("VersionNotes"));
    RunFor(0.2);
    EXPECT_TRUE(Shown("VersionNotes"));
}

TEST_F(TutorialManagerTest, APlayerPastTheTutorialSeesTheVersionNewsOnTheFirstMenu) {
    game::SerializationManager::SaveFile(TutorialManager::STATE_KEY, static_cast<int>(State::completed));
    Boot();
    // Boot has already run part of its own wait inside the menu, so this only shows that the news
    // has come by now, not the exact moment.
    RunFor(2.1);
    EXPECT_TRUE(Shown("VersionNotes"));
}

}  // namespace
