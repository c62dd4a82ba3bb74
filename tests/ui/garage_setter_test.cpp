// The garage's car panel: what a locked and an owned car show, unlocking with coins, hard coins and
// videos (and videos watched for other offers unlocking nothing), the statistic bars, and the upgrade
// pop-up's offer, its "MAX" state and its countdown while the statistic is being upgraded.

#include "game/ui/garage_setter.h"

#include "game/progression/serialization_manager.h"
#include "support/garage_fixture.h"

namespace {

using game::GuiManager;

// Opens the garage on top of the base fixture's set-up, so a test body starts with the selected
// car, Car A, already on show.
class GarageSetterTest : public GarageTest {
protected:
    void SetUp() override {
        GarageTest::SetUp();
        OpenGarage();
    }
    // Gives the object names of the visible offer buttons in the fixed order of the list below:
    // one video, coins, hard coins, several videos. Expected lists must keep that order, since the
    // vectors are compared element by element.
    std::vector<std::string> OffersShown() const {
        std::vector<std::string> shown;
        for (engine::Button* b :
             {garage->unlockVideo, garage->unlockCoins, garage->unlockHardCoins, garage->unlockVideoPurchase})
            if (Shown(b)) shown.push_back(b->Object().name);
        return shown;
    }
};

TEST_F(GarageSetterTest, ALockedCarShowsOnlyItsOwnOffersAndNoSelectOrUpgradeButtons) {
    Show("B");
    Frames(1);
    EXPECT_EQ(garage->carName->text, "Car B");
    EXPECT_EQ(garage->carIndex->text, "2/3");
    // The parent groups the offers, so this checks that the whole block is open and not just a
    // single button.
    EXPECT_TRUE(Shown(garage->unlockCoins->Object().Parent()));
    EXPECT_EQ(OffersShown(), (std::vector<std::string>{"Coins", "Videos"}));
    EXPECT_EQ(garage->priceInCoins->text, "50");
    EXPECT_EQ(garage->priceInVideos->text, "3 Ads");
    EXPECT_FALSE(Shown(selection->selectButton));
    for (engine::Button* upgrade : garage->upgradeButtons) EXPECT_FALSE(Shown(upgrade));

    // Moving from B to C must hide B's two offers as well as show C's own, because the same four
    // buttons serve both cars.
    Show("C");
    Frames(1);
    EXPECT_EQ(OffersShown(), (std::vector<std::string>{"Video", "HardCoins"}));
    EXPECT_EQ(garage->priceInHardCoins->text, "20");
}

TEST_F(GarageSetterTest, TheSelectedCarHidesItsSelectButtonAndAnotherOwnedCarOffersIt) {
    EXPECT_EQ(garage->carName->text, "Car A");
    EXPECT_FALSE(Shown(selection->selectButton));
    EXPECT_FALSE(Shown(garage->unlockCoins->Object().Parent()));
    for (engine::Button* upgrade : garage->upgradeButtons) EXPECT_TRUE(Shown(upgrade));

    // Ownership is set directly, without a purchase, because buying would also select the car and
    // the select button would have nothing to offer.
    Car("car_b").SetUnlocked(true);
    Show("B");
    Frames(1);
    EXPECT_TRUE(Shown(selection->selectButton));
    // The click below reaches CarSelection::Select through this listener.
    selection->selectButton->OnClick.Add<&game::CarSelection::Select>(selection);
    selection->selectButton->Click();
    // No frame runs after the click, so the button has to be hidden during the click itself.
    EXPECT_FALSE(Shown(selection->selectButton));
    EXPECT_EQ(GuiManager::GetSelectedItem()->id, "car_b");
    EXPECT_FALSE(Car("car_a").IsSelected());
}

TEST_F(GarageSetterTest, BuyingWithCoinsUnlocksAndSelectsTheCarOrOpensTheCoinsPopUp) {
    Show("B");
    // Ten short of the price of 50: the click opens the coins pop-up, takes nothing and leaves the
    // car locked.
    GuiManager::SetCoins(40);
    garage->unlockCoins->Click();
    EXPECT_EQ(coinsPopUps, 1);
    EXPECT_EQ(GuiManager::GetCoins(), 40);
    EXPECT_FALSE(Car("car_b").IsUnlocked());

    // 70 less the price of 50 leaves 20.
    GuiManager::SetCoins(70);
    garage->unlockCoins->Click();
    EXPECT_EQ(GuiManager::GetCoins(), 20);
    EXPECT_TRUE(Car("car_b").IsUnlocked());
    EXPECT_EQ(GuiManager::GetSelectedItem()->id, "car_b");
    // The choice must be in the save as well as in memory.
    EXPECT_EQ(game::SerializationManager::ReadFileString("CurrentCar", ""), "car_b");
    // The unlock is checked above before any time passes; the offers get 0.6 seconds to leave the
    // screen.
    RunFor(0.6);
    EXPECT_FALSE(Shown(garage->unlockCoins->Object().Parent()));
    EXPECT_TRUE(platform::GameServices::Achievements().size() > 0);
}

TEST_F(GarageSetterTest, HardCoinsShortOpenTheHardCoinsPopUp) {
    Show("C");
    // One below the price of 20, then exactly 20 further down: the exact amount is enough and
    // leaves zero.
    GuiManager::SetHardCoins(19);
    garage->unlockHardCoins->Click();
    EXPECT_EQ(hardCoinsPopUps, 1);
    EXPECT_FALSE(Car("car_c").IsUnlocked());
    GuiManager::SetHardCoins(20);
    garage->unlockHardCoins->Click();
    EXPECT_TRUE(Car("car_c").IsUnlocked());
    EXPECT_EQ(GuiManager::GetHardCoins(), 0);
}

// A finished video does not say by itself who wanted it, so the panel has to unlock on one that
// follows its own button press and ignore the rest.
TEST_F(GarageSetterTest, OnlyTheVideoTheGarageAskedForUnlocksTheCar) {
    Show("C");
    WatchVideo();  // watched for another offer
    EXPECT_FALSE(Car("car_c").IsUnlocked());
    garage->unlockVideo->Click();
    WatchVideo();
    EXPECT_TRUE(Car("car_c").IsUnlocked());
    EXPECT_EQ(GuiManager::GetSelectedItem()->id, "car_c");
}

// One press of the button pays for one video. The label goes from 3 to 2, stays at 2 for the video
// nobody asked for here, and the third requested video unlocks the car.
TEST_F(GarageSetterTest, AThreeVideoCarCountsDownItsVideosThenUnlocks) {
    Show("B");
    Frames(1);
    EXPECT_EQ(garage->priceInVideos->text, "3 Ads");
    garage->unlockVideoPurchase->Click();
    WatchVideo();
    EXPECT_EQ(garage->priceInVideos->text, "2");
    WatchVideo();  // not asked for: counts nothing
    EXPECT_EQ(garage->priceInVideos->text, "2");
    garage->unlockVideoPurchase->Click();
    WatchVideo();
    EXPECT_FALSE(Car("car_b").IsUnlocked());
    garage->unlockVideoPurchase->Click();
    WatchVideo();
    EXPECT_TRUE(Car("car_b").IsUnlocked());
    // The saved number counts up while the label counts down: it holds the videos watched, 3 of 3.
    EXPECT_EQ(game::SerializationManager::ReadFileInt("currentAds_car_b", 0), 3);
}

TEST_F(GarageSetterTest, APurchaseCompletedForAnotherCarUnlocksNothingOnShow) {
    Show("C");
    // Raised directly, with no video behind it. The id names car B while car C is on show, so the
    // panel must compare the two and leave both cars locked.
    game::VideoPurchase::OnCompletePurchase.Raise("car_b");
    EXPECT_FALSE(Car("car_c").IsUnlocked());
    EXPECT_FALSE(Car("car_b").IsUnlocked());
}

// The base speed of 150 fills 0.25 of 600. Two upgrades add 50 and 45, which makes 245; all ten,
// shrinking by 5 from 50 down to 5, add 275, which makes 425.
TEST_F(GarageSetterTest, BarsShowBaseCurrentAndFullyUpgradedValuesOutOf600) {
    Car("car_a").SetSpeedLevel(2);
    // The level was changed on the car behind the panel's back, so the bars are redrawn by hand
    // before they are read.
    garage->SetSkin();
    EXPECT_FLOAT_EQ(garage->barStatsBase[0]->fillAmount, 0.25f);
    EXPECT_NEAR(garage->barStatsUpgrade[0]->fillAmount, 245.0f / 600.0f, 1e-6);
    EXPECT_NEAR(garage->barStatsLimit[0]->Value(), 425.0f / 600.0f, 1e-6);
    EXPECT_NEAR(garage->barStatsBase[1]->fillAmount, 100.0f / 600.0f, 1e-6);
}

TEST_F(GarageSetterTest, TheUpgradePopUpOffersTheNextLevelAndShowsMaxAtTheTop) {
    struct Case {
        int level;
        const char* name;
        const char* extra;
        const char* time;
        const char* price;
        bool canStart;
    };
    // The level drops from 5 to 3 midway, so texts must follow the car's present level and not the
    // previous opening. The pop-up is never closed between cases, so the last one must also clear
    // the time and price that level 3 left behind.
    const Case cases[] = {
        {0, "Engine - Lv: 0", "+50", "00:00:20", "50", true},
        {4, "Engine - Lv: 4", "+30", "00:30:00", "500", true},
        {5, "Engine - Lv: 5", "+25", "01:00:00", "1200", true},
        {3, "Engine - Lv: 3", "+35", "00:05:00", "300", true},
        {10, "Engine - Lv: 10", "MAX", "", "", false},
    };
    for (const Case& c : cases) {
        Car("car_a").SetSpeedLevel(c.level);
        garage->OpenUpgradeSpeed();
        EXPECT_TRUE(Shown(garage->upgradePopUp));
        EXPECT_EQ(garage->upgradeName->text, c.name);
        EXPECT_EQ(garage->upgradeExtraValue->text, c.extra) << c.level;
        EXPECT_EQ(garage->upgradeTime->text, c.time) << c.level;
        EXPECT_EQ(garage->upgradePrice->text, c.price) << c.level;
        EXPECT_EQ(Shown(garage->startUpgradeButton), c.canStart) << c.level;
        EXPECT_FALSE(Shown(garage->finishNowButton));
        // This static records which statistic the pop-up is about, and it is set even when nothing
        // is left to buy.
        EXPECT_EQ(game::UpgradeManager::currentStat, game::stats::SPEED);
    }
    EXPECT_EQ(garage->upgradeType->text, "SPEED");
    EXPECT_EQ(garage->upgradeIcon->sprite, "Speed");
}

TEST_F(GarageSetterTest, ARunningUpgradeCountsDownInItsRowAndItsPopUpOffersToFinishNow) {
    // More than the highest price in the offers listed above, so coins do not stand in the way of
    // the upgrade.
    GuiManager::SetCoins(5000);
    GuiManager::SetPlayerLevel(10);
    Car("car_a").SetBrakesLevel(5);
    garage->OpenUpgradeBrakes();
    garage->startUpgradeButton->Click();
    Frames(1);
    EXPECT_FALSE(Shown(garage->upgradePopUp)) << "the pop-up closes once the wait runs";
    // The wait from level 5 is one hour, so 45 seconds later 00:59:15 remains. Index 1 is the
    // brakes row; the speed row at index 0 must stay without a countdown.
    Pass(45);
    EXPECT_TRUE(Shown(garage->timeTexts[1]));
    EXPECT_FALSE(Shown(garage->timeTexts[0]));
    EXPECT_EQ(garage->timeTexts[1]->text, "00:59:15");
    EXPECT_EQ(garage->priceTexts[1]->text, "1");

    // The same call that offered the start now has to offer finishing, since the wait is running.
    garage->OpenUpgradeBrakes();
    Frames(1);
    EXPECT_TRUE(Shown(garage->finishNowButton));
    EXPECT_FALSE(Shown(garage->startUpgradeButton));
    EXPECT_EQ(garage->upgradeTime->text, "00:59:15");
    // Finishing costs the 1 hard coin shown in the row: 4 become 3, and the brakes go from level 5
    // to 6 at once.
    GuiManager::SetHardCoins(4);
    garage->finishNowButton->Click();
    Frames(1);
    EXPECT_EQ(Car("car_a").GetBrakesLevel(), 6);
    EXPECT_EQ(GuiManager::GetHardCoins(), 3);
    EXPECT_FALSE(Shown(garage->upgradePopUp));
    EXPECT_FALSE(Shown(garage->timeTexts[1]));
}

TEST_F(GarageSetterTest, AnUpgradeEndingWhileItsPopUpIsOpenClosesItAndChargesNothingMore) {
    GuiManager::SetCoins(5000);
    GuiManager::SetPlayerLevel(10);
    garage->OpenUpgradeSpeed();
    garage->startUpgradeButton->Click();
    Frames(1);
    // Starting closed the pop-up, so it is opened again to be on screen when the wait ends.
    garage->OpenUpgradeSpeed();
    ASSERT_TRUE(Shown(garage->finishNowButton));
    // One second past the 20 that the first speed upgrade takes.
    Pass(21);
    EXPECT_EQ(Car("car_a").GetSpeedLevel(), 1);
    EXPECT_FALSE(Shown(garage->upgradePopUp));
    GuiManager::SetHardCoins(5);
    // Called directly because its button went away with the pop-up. With no upgrade running it
    // must neither charge nor add a second level, so 5 hard coins and level 1 both stay.
    garage->FinishNow();
    EXPECT_EQ(GuiManager::GetHardCoins(), 5);
    EXPECT_EQ(Car("car_a").GetSpeedLevel(), 1);
}

}  // namespace
