/*
 * These tests pin down how the race's static events behave: raising one with no listener is
 * harmless, and listeners run in the order they were added. They also show that some of them are
 * the very events the cars reach through RaceLink, so a call on one class is heard on the other.
 */
#include "game/race/game_events_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/race/race_manager.h"
#include "game/vehicle/race_link.h"
#include "race/race_fixture.h"

namespace {

using game::GameEventsManager;

// The handlers are public because the tests, which are derived classes, take their addresses by
// this class's name, which protected access would not allow.
class GameEventsManagerTest : public racetest::RaceWorld {
public:
    std::vector<int> calls;
    void First() { calls.push_back(1); }
    void Second() { calls.push_back(2); }
};

TEST_F(GameEventsManagerTest, RaisingWithNobodyListeningDoesNothing) {
    GameEventsManager::CallPlayerCarActive();
    GameEventsManager::CallBrakeZoneActive(1.5f);
    GameEventsManager::CallSettingsChanged();
    GameEventsManager::CallRaceEnded(0);
    GameEventsManager::CallRewardedStatVideoAd(game::RewardedStat::ACCEL);
    game::RaceManager::NotifyPause();
    EXPECT_TRUE(calls.empty());
}

TEST_F(GameEventsManagerTest, SubscribersRunInOrderAndRemoveOnlyTheirOwnRegistration) {
    GameEventsManager::OnSettingsChanged.Add<&GameEventsManagerTest::First>(this);
    GameEventsManager::OnSettingsChanged.Add<&GameEventsManagerTest::Second>(this);
    GameEventsManager::OnSettingsChanged.Add<&GameEventsManagerTest::First>(this);
    GameEventsManager::CallSettingsChanged();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 1}));
    // One removal takes one registration, the latest: 1, 2, 1 becomes 1, 2. Taking the earliest
    // would leave 2, 1.
    GameEventsManager::OnSettingsChanged.Remove<&GameEventsManagerTest::First>(this);
    calls.clear();
    GameEventsManager::CallSettingsChanged();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

TEST_F(GameEventsManagerTest, CarFacingEventsAreTheRaceLinkEventsTheCarsListenTo) {
    int heard = 0, stat = -1;
    game::RaceLink::onPlayerCarActive.Add(this, [&heard] { ++heard; });
    game::RaceLink::onRewardedStatVideoAd.Add(this, [&stat](int s) { stat = s; });
    int paused = 0;
    game::RaceLink::onPause.Add(this, [&paused] { ++paused; });
    GameEventsManager::CallPlayerCarActive();
    GameEventsManager::CallRewardedStatVideoAd(game::RewardedStat::BRAKES);
    game::RaceManager::NotifyPause();
    EXPECT_EQ(heard, 1);
    // The enumeration value BRAKES reaches the car's side as the plain number 1.
    EXPECT_EQ(stat, 1);
    EXPECT_EQ(paused, 1);
}

}  // namespace
