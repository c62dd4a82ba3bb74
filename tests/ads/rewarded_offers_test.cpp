// The coin and gas offers: the free-coins panel's hourly gift on its own clock and its video, and the
// coins and gas pop-ups' videos; each grants only for the video it asked for.

#include "engine/prefs.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "game/ads/free_coins_reward.h"
#include "game/ads/more_coins.h"
#include "game/ads/more_gas.h"
#include "game/localisation/sentences_reader.h"
#include "game/progression/notifications_manager.h"
#include "game/progression/serialization_manager.h"
#include "support/full_disk.h"
#include "support/garage_fixture.h"

namespace {

using game::FreeCoinsReward;
using game::GuiManager;

class RewardedOffersTest : public GarageTest {
protected:
    void SetUp() override {
        GarageTest::SetUp();
        Boot();
    }
    void Boot() {
        Open("Shop" + std::to_string(++boots_), [this](engine::Scene& scene) {
            engine::SceneObject& panel = scene.CreateObject("FreeCoins");
            auto& clock = panel.AddComponent<game::ClockManager>();
            clock.clockName = "FreeCoinsClock";
            clock.hours = 1;
            reward = &panel.AddComponent<FreeCoinsReward>();
            engine::SceneObject& waiting = scene.CreateObject("Waiting", &panel);
            reward->timeText = &scene.CreateObject("Time", &waiting).AddComponent<engine::Text>();
            reward->getCoinsPopUp = &scene.CreateObject("Result");
            reward->getCoinsPopUp->SetActive(false);
            reward->coinsGetText = &scene.CreateObject("Got", &panel).AddComponent<engine::Text>();
            reward->msgText = &scene.CreateObject("Hint", &panel).AddComponent<engine::Text>();
            reward->coinsFreeText = &scene.CreateObject("Free", &panel).AddComponent<engine::Text>();
            coins = &scene.CreateObject("CoinsPopUp").AddComponent<game::MoreCoins>();
            gas = &scene.CreateObject("GasPopUp").AddComponent<game::MoreGas>();
        });
        Frames(1);
    }
    // The waiting panel is the time text's parent.
    bool Waiting() const { return reward->timeText->Object().Parent()->ActiveSelf(); }

    FreeCoinsReward* reward = nullptr;
    game::MoreCoins* coins = nullptr;
    game::MoreGas* gas = nullptr;
    int boots_ = 0;
};

// In Spanish the gift's amounts and its hint are Spanish too.
TEST_F(RewardedOffersTest, TheFreeGiftSpeaksThePlayersLanguage) {
    engine::Scene words("Words");
    auto& reader = words.CreateObject("Reader").AddComponent<game::SentencesReader>();
    const auto table = engine::Resources::LoadText(game::SentencesReader::RESOURCE);
    ASSERT_TRUE(table.has_value());
    reader.LoadFromText(*table);
    game::SentencesReader::instance = &reader;
    reader.ChangeDefaultLanguage(2);
    reward->ButtonFreeReward();
    EXPECT_EQ(reward->coinsGetText->text, "50 MONEDAS");
    EXPECT_EQ(reward->msgText->text, "Vuelve dentro de una hora a por más monedas, o mira un vídeo");
}

TEST_F(RewardedOffersTest, TheFreeGiftGivesOnceAnHour) {
    EXPECT_EQ(reward->coinsFreeText->text, "50 COINS");
    EXPECT_FALSE(Waiting());
    reward->ButtonFreeReward();
    EXPECT_EQ(GuiManager::GetCoins(), 50);
    EXPECT_EQ(reward->coinsGetText->text, "50 COINS");
    EXPECT_EQ(reward->msgText->text, "Come back in an hour to get more coins or watch a video");
    EXPECT_TRUE(reward->getCoinsPopUp->ActiveSelf());
    EXPECT_TRUE(Waiting());
    ASSERT_EQ(platform::LocalNotifications::Pending().size(), 1u);

    Pass(1800);
    reward->ButtonFreeReward();
    EXPECT_EQ(GuiManager::GetCoins(), 50) << "a second gift within the hour gives nothing";
    EXPECT_EQ(reward->timeText->text, "00:30:00");

    Pass(1801);
    EXPECT_FALSE(Waiting());
    reward->ButtonFreeReward();
    EXPECT_EQ(GuiManager::GetCoins(), 100);
}

TEST_F(RewardedOffersTest, AGiftWaitThatEndsWhileTheGameIsClosedIsReadyAndItsNotificationCancelled) {
    reward->ButtonFreeReward();
    engine::SceneManager::LoadSceneNow("Menu");
    clock_.AdvanceSeconds(3601);  // the notification (at 3605 s) is still pending
    Boot();
    Frames(1);
    EXPECT_FALSE(FreeCoinsReward::GetWaiting());
    EXPECT_FALSE(Waiting());
    EXPECT_TRUE(platform::LocalNotifications::Pending().empty());
}

// The gift's clock keeps its start in the preference store and the waiting flag sits in the save store.
// Taken on a full disk, the flag is kept in memory and saved once there is room while the clock's new
// start is lost: after a restart the gift must be there, not wait on a clock that has ended already.
TEST_F(RewardedOffersTest, AGiftTakenOnAFullDiskIsNotBlockedOnceTheDiskHasRoom) {
    reward->ButtonFreeReward();
    Pass(3601);  // that gift's hour is over and announced
    ASSERT_FALSE(FreeCoinsReward::GetWaiting());
    {
        test_support::FullDisk full;
        reward->ButtonFreeReward();
    }
    EXPECT_EQ(GuiManager::GetCoins(), 100);
    ASSERT_TRUE(game::SerializationManager::SaveUnsaved()) << "room again: the kept coins and flag are saved";
    engine::SceneManager::LoadSceneNow("Menu");
    engine::Prefs::Reload();  // a new run reads the clock from the file
    Boot();
    Frames(1);
    EXPECT_FALSE(FreeCoinsReward::GetWaiting());
    EXPECT_FALSE(Waiting());
    reward->ButtonFreeReward();
    EXPECT_EQ(GuiManager::GetCoins(), 150);
    EXPECT_TRUE(FreeCoinsReward::GetWaiting());
}

TEST_F(RewardedOffersTest, EachVideoOfferGrantsOnlyTheVideoItAskedFor) {
    reward->ButtonVideoReward();
    WatchVideo();
    EXPECT_EQ(GuiManager::GetCoins(), 200);
    EXPECT_EQ(reward->msgText->text, "Watch another video to get more coins");
    WatchVideo();
    EXPECT_EQ(GuiManager::GetCoins(), 200) << "a second reward for one request grants nothing";

    coins->ButtonVideoReward();
    WatchVideo();
    EXPECT_EQ(GuiManager::GetCoins(), 400);
    EXPECT_FALSE(coins->Object().ActiveSelf());

    GuiManager::SetGasAmount(12);  // above the maximum: the video still sets it to the maximum
    gas->ButtonVideoReward();
    WatchVideo();
    EXPECT_EQ(GuiManager::GetGasAmount(), GuiManager::maxGasAmount);
    EXPECT_FALSE(gas->Object().ActiveSelf());
    EXPECT_EQ(GuiManager::GetCoins(), 400);
}

}  // namespace
