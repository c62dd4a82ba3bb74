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

// Builds a results screen with two offers that know each other, one for coins and one for
// experience, over a won race. The stage, the wallet and the amounts are static state, so they are
// set before the scene is built and cleared after each test.
class DuplicateRewardSetterTest : public testsupport::AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        GuiManager::Reset();
        game::StageManager::Reset();
        // A quick race won: 400 coins and 160 experience paid, and remembered for the offers.
        game::StageManager::isQuickRace = true;
        game::PerSessionVars::duplicateCoins = 400;
        game::PerSessionVars::duplicateExp = 160;
        // Runs when the scene loads and keeps pointers to its offers for the tests. The neighbours
        // can be linked only once both exist.
        engine::SceneManager::Register("Results", [this](engine::Scene& scene) {
            coins = &Offer(scene, "DoubleRewardButton", Type::coins);
            px = &Offer(scene, "DoublePxButton", Type::px);
            coins->neighbour = px;
            px->neighbour = coins;
        });
        // The menu comes first, as in the game; the results are then loaded on top of a started
        // ads setup.
        BootIntoMenu();
        engine::SceneManager::LoadScene("Results");
        // The preloaded video arrives.
        Seconds(1.0f);
    }
    void TearDown() override {
        // Undone before the base fixture's own TearDown, the reverse of SetUp, so no coins or
        // stage leak into the next test.
        GuiManager::Reset();
        game::StageManager::Reset();
        game::PerSessionVars::Reset();
        AdsTest::TearDown();
    }

    static DuplicateRewardSetter& Offer(engine::Scene& scene, const char* name, Type type) {
        engine::SceneObject& object = scene.CreateObject(name);
        auto& offer = object.AddComponent<DuplicateRewardSetter>();
        // The type and the references are filled in right after the component is added, while the
        // scene is still being built. The label sits on a child object, so it disappears with the
        // offer.
        offer.rewardType = type;
        offer.button = &object.AddComponent<engine::Button>();
        offer.currentAmount = &scene.CreateObject("Amount", &object).AddComponent<engine::Text>();
        return offer;
    }
    // Presses the offer and watches its video to the end; the next video loads meanwhile.
    static void Watch(DuplicateRewardSetter& offer) {
        // A failed assertion leaves only this helper; the test that called it carries on with its
        // own checks.
        ASSERT_TRUE(offer.button->Click());
        ASSERT_TRUE(Showing(platform::AdKind::Rewarded));
        AdvertOverlay::Complete();
        // Slightly more than the second SetUp allows for the first video, so the next one is ready
        // before another press.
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

TEST_F(DuplicateRewardSetterTest, ASeasonRaceDoublesTheStagesReward) {
    game::StageInfo stage;
    stage.coinsReward = 300;
    stage.pxReward = 30;  // short of a level, so the experience reads back as paid
    // With the flag down the base comes from the stage, 300, and no longer from the 400 remembered
    // for the quick race. It is looked up when asked for, since the scene was already built before
    // this change.
    game::StageManager::isQuickRace = false;
    game::StageManager::currentStage = &stage;
    EXPECT_EQ(coins->BaseAmount(), 300);
    Watch(*px);
    EXPECT_EQ(GuiManager::GetPlayerPx(), 30);
    // The same doubling as for coins: 30 paid, 60 offered next.
    EXPECT_EQ(px->currentAmount->text, "+ 60");
}

}  // namespace
