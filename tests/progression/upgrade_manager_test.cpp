// Timed upgrades bought in the garage: refusals that change nothing, the finish price, completion by
// the wall clock or for hard coins, and the "upgrade" notification that goes with them.

#include "game/progression/upgrade_manager.h"

#include "engine/prefs.h"
#include "game/progression/serialization_manager.h"
#include "support/garage_fixture.h"

namespace {

using game::GuiManager;
using game::stats;
using game::UpgradeManager;

// Runs upgrades in an open garage: a test sets coins, player level and car levels, starts an
// upgrade and moves time on with Pass. UpgradeManager's static getters tell what is running; an
// empty car id means nothing is.
class UpgradeManagerTest : public GarageTest {
protected:
    void SetUp() override {
        GarageTest::SetUp();
        OpenGarage();
    }
    // StartUpgrade takes no argument, so currentStat has to be set first; the car is the one on
    // show. One frame then runs before the checks.
    void Start(stats stat) {
        UpgradeManager::currentStat = stat;
        upgrades->StartUpgrade();
        Frames(1);
    }
    static int PendingNotifications() {
        return static_cast<int>(platform::LocalNotifications::Pending().size());
    }
};

TEST_F(UpgradeManagerTest, APlayerBelowTheLevelIsToldWhichLevelItNeedsAndPaysNothing) {
    GuiManager::SetCoins(1000);
    GuiManager::SetPlayerLevel(2);
    // Speed level 2 makes level 3 the next one, and that asks for player level 3 while the player
    // is at 2.
    Car("car_a").SetSpeedLevel(2);
    Start(stats::SPEED);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "You need level 3 for this upgrade.");
    EXPECT_EQ(GuiManager::GetCoins(), 1000);
    EXPECT_EQ(UpgradeManager::GetCarId(), "");
    EXPECT_EQ(PendingNotifications(), 0);
}

TEST_F(UpgradeManagerTest, TooFewCoinsOpensTheCoinsPopUpAndChangesNothing) {
    GuiManager::SetCoins(40);
    // High enough to keep the level check out of the way, so the 40 coins decide.
    GuiManager::SetPlayerLevel(5);
    Start(stats::BRAKES);
    EXPECT_EQ(coinsPopUps, 1);
    EXPECT_EQ(GuiManager::GetCoins(), 40);
    EXPECT_EQ(UpgradeManager::GetCarId(), "");
    EXPECT_TRUE(messages.empty());
    // The default comes back, so a refused start has saved nothing for a later run to pick up.
    EXPECT_EQ(game::SerializationManager::ReadFileString("upgradeStat", "none"), "none");
}

TEST_F(UpgradeManagerTest, AWaitedOutUpgradeRaisesExactlyOneLevelAndCancelsItsNotification) {
    GuiManager::SetCoins(500);
    GuiManager::SetPlayerLevel(5);
    Car("car_a").SetBrakesLevel(1);
    int completed = 0;
    UpgradeManager::OnCompleteUpgrade.Add(this, [&completed] { ++completed; });
    Start(stats::BRAKES);
    EXPECT_EQ(GuiManager::GetCoins(), 400) << "level 2 costs 100";
    EXPECT_EQ(UpgradeManager::GetCarId(), "car_a");
    EXPECT_EQ(UpgradeManager::GetStat(), stats::BRAKES);
    ASSERT_EQ(PendingNotifications(), 1);
    EXPECT_EQ(platform::LocalNotifications::Pending()[0].title, "Upgrade completed");
    EXPECT_EQ(clock->GetCurrentTime(false), "00:00:40");

    // Of the 40 seconds, 39 leave one to go, so the level must still be 1; two more make 41, just
    // past the end.
    Pass(39);
    EXPECT_EQ(Car("car_a").GetBrakesLevel(), 1);
    Pass(2);
    EXPECT_EQ(Car("car_a").GetBrakesLevel(), 2);
    EXPECT_EQ(Car("car_a").GetSpeedLevel(), 0);
    EXPECT_EQ(Car("car_a").GetAccelLevel(), 0);
    EXPECT_EQ(UpgradeManager::GetCarId(), "");
    EXPECT_EQ(completed, 1);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), "Upgrade complete! Your car is ready.");
    EXPECT_EQ(PendingNotifications(), 0) << "the notification of a completed upgrade is cancelled";
    Pass(600);
    EXPECT_EQ(Car("car_a").GetBrakesLevel(), 2);
    EXPECT_EQ(completed, 1);
}

TEST_F(UpgradeManagerTest, TheFinishPriceFollowsTheSecondsFieldOfTheTimeLeft) {
    // Hours and minutes do not count: 2:10:45 costs 3 and 2:10:05 costs 1. The seconds field alone
    // sets the price, 0 to 19 giving 1, 20 to 39 giving 2 and 40 to 59 giving 3, and the cases sit
    // on both sides of these limits.
    const std::pair<std::int64_t, int> cases[] = {{2 * 3600 + 10 * 60 + 45, 3},
                                                  {2 * 3600 + 10 * 60 + 5, 1},
                                                  {59, 3},
                                                  {40, 3},
                                                  {39, 2},
                                                  {20, 2},
                                                  {19, 1},
                                                  {0, 1}};
    for (const auto& [left, price] : cases) {
        clock->timeLeft = left;
        EXPECT_EQ(upgrades->GetCurrentFinishPrice(), price) << left << " s left";
    }
}

TEST_F(UpgradeManagerTest, FinishingEarlyPaysHardCoinsOrAsksForThem) {
    GuiManager::SetCoins(5000);
    GuiManager::SetPlayerLevel(10);
    Car("car_a").SetSpeedLevel(5);  // level 6 takes an hour
    Start(stats::SPEED);
    Pass(10 * 60 + 15);  // 49 min 45 s left: 3 hard coins
    GuiManager::SetHardCoins(2);
    upgrades->FinishUpgrade();
    EXPECT_EQ(hardCoinsPopUps, 1);
    EXPECT_EQ(GuiManager::GetHardCoins(), 2);
    EXPECT_EQ(Car("car_a").GetSpeedLevel(), 5);

    // No time passes between the two tries, so the price is still 3 and 5 - 3 leaves 2 hard coins.
    GuiManager::SetHardCoins(5);
    upgrades->FinishUpgrade();
    EXPECT_EQ(GuiManager::GetHardCoins(), 2);
    EXPECT_EQ(Car("car_a").GetSpeedLevel(), 6);
    EXPECT_EQ(UpgradeManager::GetCarId(), "");
    EXPECT_EQ(PendingNotifications(), 0);
}

TEST_F(UpgradeManagerTest, AnUpgradeRunningWhenTheGameClosesKeepsItsOwnDurationAfterARestart) {
    GuiManager::SetCoins(5000);
    GuiManager::SetPlayerLevel(10);
    Car("car_a").SetAccelLevel(4);  // level 5 takes 1800 s
    Start(stats::ACCEL);
    Pass(600);
    engine::SceneManager::LoadSceneNow("Menu");
    Pass(600);
    OpenGarage();  // a fresh scene, the clock with no duration of its own
    // 1800 - 600 - 600 leaves 600 seconds. Time spent in the menu counts, and the duration has to
    // come from the upgrade's own saved state.
    EXPECT_EQ(clock->GetCurrentTime(false), "00:10:00");
    EXPECT_EQ(Car("car_a").GetAccelLevel(), 4);
    Pass(601);
    EXPECT_EQ(Car("car_a").GetAccelLevel(), 5);
}

TEST_F(UpgradeManagerTest, AStatisticAtTheTopOfTheTablesCannotBeUpgradedFurther) {
    GuiManager::SetCoins(100000);
    GuiManager::SetPlayerLevel(20);
    // Level 10 is the last one. Coins and player level are set high so that neither explains the
    // refusal.
    Car("car_a").SetSpeedLevel(10);
    Start(stats::SPEED);
    EXPECT_EQ(GuiManager::GetCoins(), 100000);
    EXPECT_EQ(UpgradeManager::GetCarId(), "");
}

}  // namespace

// A second start while an upgrade runs, on the same car or another, is refused with a message and costs
// nothing: the running upgrade, its clock and its notification stay as they were, and it still ends.
TEST_F(UpgradeManagerTest, ASecondStartWhileOneRunsIsRefusedAndTheFirstIsKept) {
    struct Case {
        const char* car;
        stats stat;
    };
    for (const Case& second : {Case{"A", stats::SPEED}, Case{"A", stats::BRAKES}, Case{"C", stats::ACCEL}}) {
        SCOPED_TRACE(std::string(second.car) + " " + UpgradeManager::StatName(second.stat));
        GuiManager::SetCoins(1000);
        GuiManager::SetPlayerLevel(5);
        // Unlocked, so that car C is refused for the running upgrade and not for being locked.
        Car("car_c").SetUnlocked(true);
        Show("A");
        Start(stats::BRAKES);
        ASSERT_EQ(UpgradeManager::GetCarId(), "car_a");
        const int coins = GuiManager::GetCoins();
        const std::string left = clock->GetCurrentTime(false);
        messages.clear();

        Show(second.car);
        Start(second.stat);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], "Another upgrade is running. Wait for it to end or finish it now first.");
        EXPECT_EQ(GuiManager::GetCoins(), coins);
        EXPECT_EQ(UpgradeManager::GetCarId(), "car_a");
        // The second Start has already put its own choice into currentStat, so GetStat must report
        // the statistic being upgraded, not the one last selected.
        EXPECT_EQ(UpgradeManager::GetStat(), stats::BRAKES);
        EXPECT_EQ(clock->GetCurrentTime(false), left);
        EXPECT_EQ(PendingNotifications(), 1);

        // Brakes level 1 is done within 60 seconds, and it must reach car A even when car C is on
        // show by now.
        Pass(60);
        EXPECT_EQ(UpgradeManager::GetCarId(), "");
        EXPECT_EQ(Car("car_a").GetBrakesLevel(), 1);
        // Back to level 0, so the next pass meets the same price and duration.
        Car("car_a").SetBrakesLevel(0);
    }
}
