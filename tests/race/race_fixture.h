#pragma once
// A clean world for race tests: fresh data folder and preference store, engine loop, scenes, templates
// and every static hub of the race back to its start state; the log kept off stderr.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "content/scene_registry.h"
#include "engine/data_folder.h"
#include "engine/engine_loop.h"
#include "engine/log.h"
#include "engine/object_template.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/static_state.h"
#include "engine/time.h"
#include "game/localisation/sentences_reader.h"
#include "game/progression/gui_manager.h"
#include "game/progression/stage_info.h"
#include "game/progression/stage_manager.h"
#include "game/race/game_events_manager.h"
#include "game/race/pole_position_reward.h"
#include "game/race/race_events.h"
#include "game/race/race_manager.h"
#include "game/race/time_trial.h"
#include "game/settings/saved_driving_settings.h"
#include "support/packaged_translations.h"
#include "game/audio/sound_manager.h"
#include "game/vehicle/race_link.h"

namespace racetest {

class RaceWorld : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "racer_race_XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        folder_ = ::mkdtemp(buffer.data()) ? std::string(buffer.data()) : std::string();
        ASSERT_FALSE(folder_.empty());
        engine::Log::SetEchoToStderr(false);
        engine::DataFolder::SetPath(folder_);
        engine::Prefs::Reload();
        ResetStatics();
        // As the boot scene does: the cars keep their driving settings in this test's data folder.
        game::DrivingSettingsStore::Install(&game::SavedDrivingSettings::Instance());
    }
    void TearDown() override {
        words_.Unload();
        ResetStatics();
        game::DrivingSettingsStore::Install(nullptr);
        engine::DataFolder::ResetToDefault();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    static void ResetStatics() {
        engine::EngineLoop::Reset(1);
        engine::Templates::Reset();
        engine::Time::SetTimeScale(1.0f);
        engine::StaticState::ResetAll();
    }
    // The packaged translation table, read as the boot scene reads it, with `language` selected.
    void LoadTranslations(int language) {
        words_.Load(language);
    }
    // A stage catalogue of bare stages racing on these scenes, in order.
    static void SetStageScenes(std::initializer_list<const char*> scenes) {
        game::GuiManager::StageList stages;
        for (const char* scene : scenes) {
            stages.push_back(std::make_unique<game::StageInfo>());
            stages.back()->sceneName = scene;
        }
        game::GuiManager::SetStages(std::move(stages));
    }
    // The game's scenes, tracks included.
    static void RegisterScenes() { content::RegisterScenes(); }

    std::string folder_;
    test_support::PackagedTranslations words_;
};

}  // namespace racetest
