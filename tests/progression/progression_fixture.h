#pragma once
// A fresh installation for each test: empty data folder, catalogues unloaded, no launch, signed in to
// the game services, the generator seeded.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/random.h"
#include "engine/static_state.h"
#include "game/progression/gui_manager.h"
#include "game/progression/item_info.h"
#include "game/progression/stage_info.h"
#include "game/progression/stage_manager.h"
#include "game/race/per_session_vars.h"
#include "platform/game_services.h"
#include "progression/test_data_folder.h"

namespace testsupport {

class ProgressionTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::StaticState::ResetAll();
        engine::Random::Seed(1);
        platform::GameServices::ManagedInitialization();
    }
    void TearDown() override { engine::StaticState::ResetAll(); }

    // A catalogue of `count` stages "s0", "s1", ... with targets 1, 2, 3 and the given rewards.
    static game::GuiManager::StageList MakeStages(int count, int coinsReward = 100, int pxReward = 50) {
        game::GuiManager::StageList stages;
        for (int i = 0; i < count; ++i) {
            auto stage = std::make_unique<game::StageInfo>();
            stage->id = "s" + std::to_string(i);
            stage->stageName = "Stage " + std::to_string(i);
            stage->sceneName = "Scene" + std::to_string(i);
            stage->targets = {1, 2, 3};
            stage->coinsReward = coinsReward;
            stage->pxReward = pxReward;
            stages.push_back(std::move(stage));
        }
        return stages;
    }

    static std::vector<std::string> Unlocked() {
        std::vector<std::string> names;
        for (const auto& a : platform::GameServices::Achievements())
            if (a.unlocked) names.push_back(a.name);
        return names;
    }

    TestDataFolder folder;
};

}  // namespace testsupport
