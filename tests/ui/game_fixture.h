/*
 * Base fixture for tests that need game state: it silences the log's stderr echo around each test
 * and offers a ready stage catalogue to those that ask for it. Derived fixtures that override
 * SetUp or TearDown must call these versions too.
 */
#pragma once
// UiTest plus the game's static hubs put back to their start state, a quiet log, and a stage catalogue
// of four quick-race stages ("Stage0".."Stage3" raced on scenes "Track0".."Track3").

#include <memory>
#include <string>

#include "engine/log.h"
#include "game/ads/adman.h"
#include "game/ads/ads_consent_manager.h"
#include "game/localisation/msg_manager.h"
#include "game/progression/gui_manager.h"
#include "game/progression/item_info.h"
#include "game/progression/stage_info.h"
#include "game/progression/stage_manager.h"
#include "game/race/per_session_vars.h"
#include "game/race/pole_position_reward.h"
#include "platform/ads/advertising.h"
#include "platform/ads/native_alert.h"
#include "game/services/on_enable_show_rate.h"
#include "game/services/rate_me_manager.h"
#include "ui/ui_fixture.h"

class GameTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::Log::SetEchoToStderr(false);
    }
    // The echo comes back only after the base teardown, so messages logged while it runs stay
    // quiet too.
    void TearDown() override {
        UiTest::TearDown();
        engine::Log::SetEchoToStderr(true);
    }

    // Not called by SetUp; a test that needs these stages calls it itself.
    static void UseQuickRaceStages() {
        game::GuiManager::StageList stages;
        for (int i = 0; i < 4; ++i) {
            auto stage = std::make_unique<game::StageInfo>();
            stage->id = "Stage" + std::to_string(i);
            stage->stageName = "Stage " + std::to_string(i);
            stage->sceneName = "Track" + std::to_string(i);
            stage->targets = {1, 2, 3};
            // Rewards differ by stage, so an amount tells which one paid: "Stage2" gives 102 coins
            // and 32 experience.
            stage->coinsReward = 100 + i;
            stage->pxReward = 30 + i;
            stages.push_back(std::move(stage));
        }
        game::GuiManager::SetStages(std::move(stages));
    }
};
