// The results' doubling offers: what one video and a second one pay, and leaving for the menu.

#include "game/race/duplicate_reward_setter.h"

#include "ads/ads_fixture.h"
#include "engine/scene_object.h"
#include "game/progression/gui_manager.h"
#include "game/progression/stage_info.h"
#include "game/progression/stage_manager.h"
#include "game/race/per_session_vars.h"

namespace {

using game::DuplicateRewardSetter;
using game::GuiManager;
using platform::AdvertOverlay;
using Type = DuplicateRewardSetter::rewardTypes;

class DuplicateRewardSetterTest : public testsupport::AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        // A quick race won: 400 coins and 160 experience paid, and remembered for the offers.
        game::StageManager::isQuickRace = true;
        game::PerSessionVars::duplicateCoins = 400;
        game::PerSessionVars::duplicateExp = 160;
        engine::SceneManager::Register("Results", [this](engine::Scene& scene) {
            coins = &Offer(scene, "DoubleRewardButton", Type::coins);
            px = &Offer(scene, "DoublePxButton", Type::px);
            coins->neighbour = px;
            px->neighbour = coins;
        });
        BootIntoMenu();
        engine::SceneManager::LoadScene("Results");
        // The preloaded video arrives.
        Seconds(1.0f);
    }

    static DuplicateRewardSetter& Offer(engine::Scene& scene, const char* name, Type type) {
        engine::SceneObject& object = scene.CreateObject(name);
        auto& offer = object.AddComponent<DuplicateRewardSetter>();
        offer.rewardType = type;
        offer.button = &object.AddComponent<engine::Button>();
        offer.currentAmount = &scene.CreateObject("Amount", &object).AddComponent<engine::Text>();
        offer.earnedAmount = &scene.CreateObject("Earned").AddComponent<engine::Text>();
        return offer;
    }
    // Presses the offer and watches its video to the end; the next video loads meanwhile.
    static void Watch(DuplicateRewardSetter& offer) {
        ASSERT_TRUE(offer.button->Click());
        ASSERT_TRUE(Showing(platform::AdKind::Rewarded));
        AdvertOverlay::Complete();
        Seconds(1.1f);
    }

    DuplicateRewardSetter* coins = nullptr;
    DuplicateRewardSetter* px = nullptr;
};

TEST_F(DuplicateRewardSetterTest, TheFirstVideoPaysTheRewardAgainAndTheSecondTwiceOver) {
    EXPECT_EQ(coins->currentAmount->text, "+ 400");
    EXPECT_EQ(coins->currentAmount->color, engine::Color::White());

    Watch(*coins);
    // The first video pays the base 400 again and the label moves on to the next offer, 800. The
    // second pays those, 400 + 800 = 1200, and closes the offer.
    EXPECT_EQ(GuiManager::GetCoins(), 400);
    EXPECT_EQ(coins->currentAmount->text, "+ 800");
    EXPECT_NE(coins->currentAmount->color, engine::Color::White());
    EXPECT_EQ(GuiManager::GetPlayerPx(), 0) << "the other offer's reward";

    Watch(*coins);
    EXPECT_EQ(GuiManager::GetCoins(), 1200);
    EXPECT_FALSE(coins->Object().ActiveSelf()) << "two videos: the offer is done";
    // The results may be left only when both offers are used up, and the neighbour has not been
    // touched.
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Results") << "the experience offer is still open";
    EXPECT_EQ(CountEvents({"VideoReward", "Duplicate Reward", "coins"}), 2);
    EXPECT_EQ(CountEvents({"VideoReward", "Duplicate Reward", "px"}), 0);
}

TEST_F(DuplicateRewardSetterTest, TwoVideosOnEachOfferLeaveTheResultsForTheMenu) {
    Watch(*px);
    Watch(*coins);
    // The experience offer is now through with two videos, the coins offer has one left, so the
    // results must stay.
    Watch(*px);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Results");
    // Pressed by hand instead of through Watch: a single frame after the last video has to be
    // enough to reach the menu.
    ASSERT_TRUE(coins->button->Click());
    AdvertOverlay::Complete();
    Frame();
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Menu");
    EXPECT_EQ(GuiManager::GetCoins(), 1200);
}

TEST_F(DuplicateRewardSetterTest, ASkippedVideoPaysNothingAndTheOfferStaysArmed) {
    ASSERT_TRUE(coins->button->Click());
    AdvertOverlay::Skip();
    EXPECT_EQ(GuiManager::GetCoins(), 0);
    EXPECT_TRUE(coins->active);
    // A skipped video is not counted, so the next full one still pays the first step, 400, and not
    // 800.
    EXPECT_EQ(coins->amountOfVideos, 0);
    EXPECT_EQ(coins->currentAmount->text, "+ 400");
}

// Whatever the race, the offers double what its results paid: the label says what the next video adds
// and the reward's amount what the race has paid in all.
TEST_F(DuplicateRewardSetterTest, EachVideoDoublesWhatTheRaceHasPaidSoFar) {
    EXPECT_EQ(coins->earnedAmount->text, "+ 400");
    const struct {
        int coins;
        const char* label;
        const char* earned;
    } afterVideo[] = {{400, "+ 800", "+ 800"}, {1200, nullptr, "+ 1600"}};  // the second hides the label
    for (const auto& step : afterVideo) {
        Watch(*coins);
        EXPECT_EQ(GuiManager::GetCoins(), step.coins);
        EXPECT_EQ(coins->earnedAmount->text, step.earned);
        if (step.label != nullptr) {
            EXPECT_EQ(coins->currentAmount->text, step.label);
        }
    }
}

TEST_F(DuplicateRewardSetterTest, ASeasonRaceDoublesWhatTheStagePaidNotItsListedReward) {
    game::StageInfo stage;
    stage.coinsReward = 300;
    stage.pxReward = 30;
    game::StageManager::isQuickRace = false;
    game::StageManager::currentStage = &stage;
    game::PerSessionVars::duplicateCoins = 300;
    game::PerSessionVars::duplicateExp = 30;  // short of a level, so the experience reads back as paid
    px->SetSkin();
    Watch(*px);
    EXPECT_EQ(GuiManager::GetPlayerPx(), 30);
    EXPECT_EQ(px->currentAmount->text, "+ 60");
    EXPECT_EQ(px->earnedAmount->text, "+ 60");
}

TEST_F(DuplicateRewardSetterTest, ARaceThatPaidNothingOffersNoDoubling) {
    game::StageInfo stage;
    stage.coinsReward = 300;  // not paid: the stage was finished without a star
    game::StageManager::isQuickRace = false;
    game::StageManager::currentStage = &stage;
    game::PerSessionVars::Reset();
    coins->SetSkin();
    px->SetSkin();
    EXPECT_FALSE(coins->Object().ActiveSelf());
    EXPECT_FALSE(px->Object().ActiveSelf());
    EXPECT_EQ(coins->earnedAmount->text, "+ 0");
}

}  // namespace
