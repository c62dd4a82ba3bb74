// The power-boost offer of the starting grid: the video sets the one-race boost of its statistic.

#include "game/race/stat_reward_setter.h"

#include "ads/ads_fixture.h"
#include "engine/scene_object.h"
#include "engine/ui/image.h"
#include "game/race/game_events_manager.h"

namespace {

using game::RewardedStat;
using game::StatRewardSetter;
using platform::AdvertOverlay;

// Builds the offer by hand in the active scene, so a test can check the offer's card and the
// confirmation panel separately.
class StatRewardSetterTest : public testsupport::AdsTest {
protected:
    // The offer and its confirmation on the race scene's grid.
    StatRewardSetter& Offer(RewardedStat stat) {
        engine::Scene& scene = engine::SceneManager::Active();
        // The batch stays open until the function returns, so the statistic and the references are
        // all assigned inside it. The tests read the label straight after the call, without
        // running a frame.
        engine::Scene::Batch batch(scene);
        confirmation = &scene.CreateObject("BoostOn");
        auto& rewardLabel = scene.CreateObject("Stat", confirmation).AddComponent<engine::Text>();
        auto& rewardIcon = scene.CreateObject("Icon", confirmation).AddComponent<engine::Image>();
        // Hidden from the start, so finding it active after the video shows that the reward opened
        // it.
        confirmation->SetActive(false);
        engine::SceneObject& card = scene.CreateObject("Offer");
        auto& offer = card.AddComponent<StatRewardSetter>();
        offer.stat = stat;
        offer.label = &scene.CreateObject("Stat", &card).AddComponent<engine::Text>();
        offer.icon = &scene.CreateObject("Icon", &card).AddComponent<engine::Image>();
        offer.button = &scene.CreateObject("StatRewardButton", &card).AddComponent<engine::Button>();
        offer.rewardPanel = confirmation;
        offer.rewardLabel = &rewardLabel;
        offer.rewardIcon = &rewardIcon;
        return offer;
    }

    // Null until Offer runs; a later call points it at the new panel.
    engine::SceneObject* confirmation = nullptr;
};

// A Spanish player is offered the statistic by its Spanish name, as the garage shows it.
TEST_F(StatRewardSetterTest, TheOfferNamesItsStatisticInThePlayersLanguage) {
    platform::SimulatedNetworks::Configure(TestSettings());
    BootIntoMenu();
    ASSERT_TRUE(reader->dictLoaded);
    // The language changes before the offer is built, because the label is read as soon as Offer
    // returns.
    reader->ChangeDefaultLanguage(2);
    EXPECT_EQ(Offer(RewardedStat::BRAKES).label->text, "FRENOS");
    EXPECT_EQ(StatRewardSetter::StatName(RewardedStat::BRAKES), std::string("BRAKES"))
        << "analytics and saves";
}

TEST_F(StatRewardSetterTest, TheWatchedVideoBoostsItsStatisticForThisRace) {
    const struct {
        RewardedStat stat;
        const char* name;
        const char* picture;
        bool* flag;
    } cases[] = {
        {RewardedStat::SPEED, "SPEED", "Speed", &StatRewardSetter::maxSpeed},
        {RewardedStat::BRAKES, "BRAKES", "Brakes", &StatRewardSetter::maxBrakes},
        {RewardedStat::ACCEL, "ACCEL", "Accel", &StatRewardSetter::maxAccel},
    };
    for (const auto& c : cases) {
        // Resetting between cases means the networks are configured and the menu booted again each
        // time round.
        ResetAll();
        platform::SimulatedNetworks::Configure(TestSettings());
        BootIntoMenu();
        Seconds(1.0f);
        // All three flags are raised first, so the check after Offer proves that setting up the
        // offer cleared the case's flag, not that it was never set.
        StatRewardSetter::maxSpeed = StatRewardSetter::maxBrakes = StatRewardSetter::maxAccel = true;
        StatRewardSetter& offer = Offer(c.stat);
        EXPECT_FALSE(*c.flag) << c.name << ": a new race scene starts without boosts";
        EXPECT_EQ(offer.label->text, c.name);
        EXPECT_EQ(offer.icon->sprite, c.picture);
        int raised = -1;
        // The address of raised is the key for both Add and Remove. The handler writes to this
        // local by reference, so it is removed at the end of the pass, before the local goes out
        // of scope.
        game::GameEventsManager::OnRewardedStatVideoAd.Add(&raised, [&raised](int stat) { raised = stat; });

        ASSERT_TRUE(offer.button->Click());
        EXPECT_EQ(CountEvents({"VideoReward", "Power Boost", c.name}), 1);
        ASSERT_TRUE(Showing(platform::AdKind::Rewarded));
        // The boost, the event and the panels are checked right after this call, with no frame in
        // between.
        AdvertOverlay::Complete();

        EXPECT_TRUE(*c.flag) << c.name;
        EXPECT_EQ(raised, static_cast<int>(c.stat)) << c.name;
        EXPECT_TRUE(confirmation->ActiveSelf()) << c.name;
        EXPECT_EQ(offer.rewardLabel->text, c.name);
        EXPECT_EQ(offer.rewardIcon->sprite, c.picture);
        EXPECT_FALSE(offer.Object().ActiveSelf()) << c.name;
        game::GameEventsManager::OnRewardedStatVideoAd.Remove(&raised);
    }
}

TEST_F(StatRewardSetterTest, AVideoSomeoneElseAskedForBoostsNothing) {
    BootIntoMenu();
    Seconds(1.0f);
    StatRewardSetter& offer = Offer(RewardedStat::SPEED);
    Frame();
    auto& other = engine::SceneManager::Active().CreateObject("Other").AddComponent<testsupport::TestOffer>();
    Frame();
    other.Ask();
    AdvertOverlay::Complete();
    // Shows that the video did pay out, so the unset flag below is not just a reward that never
    // came.
    EXPECT_EQ(other.grants, 1);
    EXPECT_FALSE(StatRewardSetter::maxSpeed);
    EXPECT_TRUE(offer.Object().ActiveSelf());
}

}  // namespace
