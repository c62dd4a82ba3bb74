/*
 * Builds the championship that season tests play on, in code instead of from packaged data. SetUp
 * loads the translations, hands GuiManager the linked stages and registers an empty scene for
 * every track, so a launch shows up as the active scene's name. TearDown unloads the words before
 * the base fixture goes.
 */
#pragma once
// GameTest plus the packaged translation table and a championship of five stages ("s1".."s5", raced on
// scenes "Track1".."Track5", each opening the next); only the first is open on a fresh save.

#include <memory>
#include <string>

#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "game/localisation/sentences_reader.h"
#include "game/progression/gui_manager.h"
#include "game/progression/stage_info.h"
#include "game/ui/season_setter.h"
#include "support/packaged_translations.h"
#include "ui/game_fixture.h"

class SeasonTest : public GameTest {
protected:
    static constexpr int ENGLISH = 1;
    static constexpr int STAGES = 5;

    void SetUp() override {
        GameTest::SetUp();
        UseTranslations(ENGLISH);
        game::GuiManager::StageList stages;
        for (int i = 1; i <= STAGES; ++i) {
            auto stage = std::make_unique<game::StageInfo>();
            stage->id = "s" + std::to_string(i);
            stage->stageName = "Stage " + std::to_string(i);
            stage->sceneName = "Track" + std::to_string(i);
            stage->unlockedAtStart = i == 1;
            // Laps and opponents grow with the number, so stage 3 has 5 laps and 6 opponents and a
            // launch of the wrong stage shows in the saved values.
            stage->laps = 2 + i;
            stage->opponents = 3 + i;
            stage->targets = {1, 2, 3};
            if (i < STAGES) stage->unlockStageIds = {"s" + std::to_string(i + 1)};
            stages.push_back(std::move(stage));
        }
        // Linking must come before the move below, which empties the local list.
        game::GuiManager::LinkUnlockStages(stages);
        game::GuiManager::SetStages(std::move(stages));
        for (int i = 1; i <= STAGES; ++i)
            engine::SceneManager::Register("Track" + std::to_string(i), [](engine::Scene&) {});
    }
    void TearDown() override {
        words_.Unload();
        GameTest::TearDown();
    }

    void UseTranslations(int language) {
        words_.Load(language);
    }

    // Numbers count from 1 to STAGES; there is no range check.
    static game::StageInfo& Stage(int number) { return *game::GuiManager::Stages()[number - 1]; }

private:
    test_support::PackagedTranslations words_;
};
