// One call puts the race and progression hubs back to a fresh run: what a race or a menu leaves in
// their static events and flags is gone after engine::StaticState::ResetAll.

#include <gtest/gtest.h>

#include "engine/static_state.h"
#include "game/progression/gui_manager.h"
#include "game/progression/stage_manager.h"
#include "game/progression/upgrade_manager.h"
#include "game/race/game_events_manager.h"
#include "game/race/go_finder.h"
#include "game/race/per_session_vars.h"
#include "game/race/pole_position_reward.h"
#include "game/race/race_events.h"
#include "game/race/stat_reward_setter.h"
#include "game/race/time_trial.h"

namespace {

// The handlers do nothing because only their presence in an event's list is tested.
void Heard() {}
// The countdown event passes a number, so it needs a handler of its own signature.
void HeardInt(int) {}

TEST(StaticStateReset, ResetAllClearsWhatARaceAndTheMenusLeaveBehind) {
    // Every event gets a listener and every value leaves its cleared state first; otherwise the
    // checks below could pass without any reset taking place.
    game::RaceEvents::OnStandingsChanged.Add(&Heard);
    game::RaceEvents::OnCountdownStep.Add(&HeardInt);
    game::GuiManager::OnChangeCoins.Add(&Heard);
    game::UpgradeManager::OnStartUpgrade.Add(&Heard);
    game::PolePositionReward::OnLoadLevel.Add(&Heard);
    game::TimeTrial::active = true;
    game::PolePositionReward::poleReward = true;
    game::StatRewardSetter::maxSpeed = true;
    game::GoFinder::isFound = true;
    game::StageManager::isQuickRace = true;
    game::PerSessionVars::duplicateCoins = 40;

    // The test never removes its own listeners, so an empty event afterwards is the work of this
    // call. It also leaves nothing of this test behind for the next one.
    engine::StaticState::ResetAll();

    EXPECT_TRUE(game::RaceEvents::OnStandingsChanged.Empty());
    EXPECT_TRUE(game::RaceEvents::OnCountdownStep.Empty());
    EXPECT_TRUE(game::GuiManager::OnChangeCoins.Empty());
    EXPECT_TRUE(game::UpgradeManager::OnStartUpgrade.Empty());
    EXPECT_TRUE(game::PolePositionReward::OnLoadLevel.Empty());
    EXPECT_FALSE(game::TimeTrial::active);
    EXPECT_FALSE(game::PolePositionReward::poleReward);
    EXPECT_FALSE(game::StatRewardSetter::maxSpeed);
    EXPECT_FALSE(game::GoFinder::isFound);
    EXPECT_FALSE(game::StageManager::isQuickRace);
    // Any number other than 0 would serve as the starting value here, since the reset has to bring
    // it back to 0.
    EXPECT_EQ(game::PerSessionVars::duplicateCoins, 0);
}

}  // namespace
