/*
 * Checks the results pop-up that answers the end of a race: the coins and experience paid, the
 * widgets' texts, and the amounts left for the doubling offers. The fixture wires a setter to a
 * hidden pop-up, and a test then chooses the race kind in StageManager and ends the race through
 * GuiManager. A quick race is reported with position and stars together, while a season race gives
 * only the position and lets the stage work out the stars. The wallet and session amounts are
 * static, so the looping tests reset the wallet before each round.
 */
#include "game/race/end_game_setter.h"

#include "engine/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/localisation/sentence_id.h"
#include "game/localisation/sentences_reader.h"
#include "ui/game_fixture.h"

namespace {

using game::EndGameSetter;
using game::GuiManager;

class EndGameSetterTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The season test takes its stage from this catalogue by index, so it has to be in place
        // before a race is recorded.
        UseQuickRaceStages();
        Open("Race", [this](engine::Scene& scene) {
            scene.CreateObject("Reader").AddComponent<game::SentencesReader>();  // the packaged table
            engine::SceneObject& root = scene.CreateObject("Results");
            setter = &root.AddComponent<EndGameSetter>();
            popUp = &scene.CreateObject("PopUp", &root);
            setter->popUp = popUp;
            setter->background = &popUp->AddComponent<engine::Image>();
            // A marker no result writes: finding it afterwards proves the setter left the picture
            // alone. The title gets the same marker.
            setter->background->sprite = "untouched";
            setter->title = &scene.CreateObject("Title", popUp).AddComponent<engine::Text>();
            setter->title->text = "untouched";
            for (int i = 0; i < 3; ++i) {
                auto& star =
                    scene.CreateObject("Star" + std::to_string(i), popUp).AddComponent<engine::Toggle>();
                // Stars start on, so a result with fewer than three passes only if the setter
                // really switches the others off.
                star.SetIsOn(true, false);
                setter->starsToggle.push_back(&star);
            }
            setter->posText = &scene.CreateObject("Pos", popUp).AddComponent<engine::Text>();
            setter->coinsText = &scene.CreateObject("Coins", popUp).AddComponent<engine::Text>();
            setter->xpText = &scene.CreateObject("Xp", popUp).AddComponent<engine::Text>();
            setter->advice = &scene.CreateObject("Advice", popUp);
            // Only the pop-up is hidden. The setter sits on its parent, which stays active and can
            // still answer the end of the race.
            popUp->SetActive(false);
        });
        Frames(2);
    }
    int StarsOn() const {
        int on = 0;
        for (auto* star : setter->starsToggle) on += star->IsOn() ? 1 : 0;
        return on;
    }

    EndGameSetter* setter = nullptr;
    engine::SceneObject* popUp = nullptr;
};

TEST_F(EndGameSetterTest, QuickRaceResultsPayByPosition) {
    // Each place down pays 50 coins less, from 400 for first to 50 for eighth, and experience is
    // 40% of the coins: 350 gives 140. Tenth would come out at -50 by that step, but pays 0.
    struct Case {
        int pos, stars, coins, px, titleSentence;
        const char* picture;
    } cases[] = {
        {1, 3, 400, 160, game::SentenceId::RESULTS_3_STARS, "popupGood"},
        {2, 2, 350, 140, game::SentenceId::RESULTS_2_STARS, "popupGood"},
        {3, 1, 300, 120, game::SentenceId::RESULTS_1_STAR, "popupGood"},
        {5, 0, 200, 80, game::SentenceId::RESULTS_0_STARS, "popupBad"},
        {8, 0, 50, 20, game::SentenceId::RESULTS_0_STARS, "popupBad"},
        {10, 0, 0, 0, game::SentenceId::RESULTS_0_STARS, "popupBad"},  // past the paid places
    };
    game::StageManager::isQuickRace = true;
    for (const Case& c : cases) {
        // Payments add to the wallet, so each case starts from zero coins and level 1 with no
        // experience; otherwise the exact totals below would include earlier cases.
        GuiManager::SetCoins(0);
        GuiManager::SetPlayerLevel(1);
        GuiManager::SetPlayerPx(0);
        popUp->SetActive(false);
        GuiManager::NotifyEndGame(c.pos, c.stars);
        SCOPED_TRACE(c.pos);
        EXPECT_TRUE(popUp->ActiveSelf());
        EXPECT_EQ(GuiManager::GetCoins(), c.coins);
        // Experience counts across the level-up it may cause: level 2 needs 60.
        const int totalPx = GuiManager::GetPlayerPx() + (GuiManager::GetPlayerLevel() == 2 ? 60 : 0);
        // First place pays 160: level 2 takes 60 and leaves 100, and 100 + 60 gives 160 back.
        // Level 3 needs more than 100, so one level-up is the most to allow for.
        EXPECT_EQ(totalPx, c.px);
        EXPECT_EQ(setter->coinsText->text, "+ " + std::to_string(c.coins));
        EXPECT_EQ(setter->xpText->text, "+ " + std::to_string(c.px));
        EXPECT_EQ(setter->posText->text, "POS: " + std::to_string(c.pos));
        EXPECT_EQ(game::PerSessionVars::duplicateCoins, c.coins);
        EXPECT_EQ(game::PerSessionVars::duplicateExp, c.px);
        EXPECT_EQ(setter->title->text, game::SentencesReader::Sentence(c.titleSentence));
        // Guards the comparison above, which would also pass if both texts were empty.
        EXPECT_FALSE(setter->title->text.empty());
        EXPECT_EQ(setter->background->sprite, c.picture);
        EXPECT_EQ(StarsOn(), c.stars);
        EXPECT_EQ(setter->currentStars, c.stars);
        EXPECT_EQ(setter->advice->ActiveSelf(), c.stars < 3);
    }
}

// The stage pays when the race is recorded; the pop-up shows exactly that and hands it to the doubling
// offers: the reward from one star, nothing (and so nothing to double) without one.
TEST_F(EndGameSetterTest, SeasonResultsShowWhatTheStagePaid) {
    // With targets {1, 2, 3}, positions 1, 2 and 3 earn 3, 2 and 1 stars, and later ones none. The
    // pay is the same for one star as for three.
    struct Case {
        int pos, stars, coins, px;
    } cases[] = {{1, 3, 102, 32}, {2, 2, 102, 32}, {3, 1, 102, 32}, {4, 0, 0, 0}, {8, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pos);
        GuiManager::SetCoins(0);
        GuiManager::SetPlayerPx(0);
        game::StageManager::LevelSetup(*GuiManager::Stages()[2]);  // coins 102, experience 32
        GuiManager::isFinished = false;
        GuiManager::EndGame(c.pos);
        EXPECT_EQ(setter->currentStars, c.stars);
        EXPECT_EQ(GuiManager::GetCoins(), c.coins);
        // From level 1, 32 stays below the 60 that level 2 needs, so no level-up takes part of it.
        EXPECT_EQ(GuiManager::GetPlayerPx(), c.px);
        EXPECT_EQ(setter->coinsText->text, "+ " + std::to_string(c.coins));
        EXPECT_EQ(setter->xpText->text, "+ " + std::to_string(c.px));
        EXPECT_EQ(game::PerSessionVars::duplicateCoins, c.coins);
        EXPECT_EQ(game::PerSessionVars::duplicateExp, c.px);
    }
}

TEST_F(EndGameSetterTest, ResultsWithNoStageLaunchedShowAndOfferNothing) {
    // A stale amount has to be overwritten with 0, or the player could double an earlier race's
    // reward.
    game::PerSessionVars::duplicateCoins = 400;  // left by an earlier race
    GuiManager::NotifyEndGame(1, 3);
    EXPECT_EQ(setter->coinsText->text, "+ 0");
    EXPECT_EQ(game::PerSessionVars::duplicateCoins, 0);
    EXPECT_EQ(GuiManager::GetCoins(), 0);
}

TEST_F(EndGameSetterTest, StarCountsOutsideZeroToThreeKeepTitleAndBackground) {
    game::StageManager::isQuickRace = true;
    // Seven stars match no title or picture, yet the pop-up still opens with all three toggles on.
    GuiManager::NotifyEndGame(4, 7);
    EXPECT_EQ(setter->title->text, "untouched");
    EXPECT_EQ(setter->background->sprite, "untouched");
    EXPECT_EQ(StarsOn(), 3);
    EXPECT_TRUE(popUp->ActiveSelf());
}

TEST_F(EndGameSetterTest, OnlyAnEnabledPopUpAnswersAndContinueGoesBackToTheMenu) {
    setter->SetEnabled(false);
    game::StageManager::isQuickRace = true;
    // With the setter disabled nobody pays either: quick-race coins depend on an enabled setter
    // hearing this call.
    GuiManager::NotifyEndGame(1, 3);
    EXPECT_FALSE(popUp->ActiveSelf());
    EXPECT_EQ(GuiManager::GetCoins(), 0);

    setter->Continue();
    Frames(1);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Menu");
}

}  // namespace
