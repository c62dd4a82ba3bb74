#pragma once
// A fresh data folder, engine and sound for the settings tests, with the packaged translation table read
// in English, and a scene "Options" to build widgets in.

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/data_folder.h"
#include "engine/engine_loop.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/static_state.h"
#include "engine/temp_folder.h"
#include "game/localisation/sentences_reader.h"
#include "game/settings/saved_driving_settings.h"
#include "game/settings/settings_manager.h"
#include "support/packaged_translations.h"
#include "game/vehicle/driving_settings_store.h"
#include "game/vehicle/waypoint_seeker.h"

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        engine::EngineLoop::Reset();
        engine::StaticState::ResetAll();
        engine::Audio::Reset();
        engine::DataFolder::SetPath(data_.Path());
        engine::Prefs::Reload();
        // The driving assist's switch is kept by the store the boot scene installs.
        game::DrivingSettingsStore::Install(&game::SavedDrivingSettings::Instance());
        words_.Load(1);
        engine::SceneManager::Register("Options", [](engine::Scene&) {});
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Options"));
    }
    void TearDown() override {
        engine::EngineLoop::Reset();
        engine::StaticState::ResetAll();
        words_.Unload();
        game::DrivingSettingsStore::Install(nullptr);
        engine::Audio::Reset();
        engine::Prefs::Reload();
        engine::DataFolder::ResetToDefault();
    }

    static engine::Scene& Scene() { return engine::SceneManager::Active(); }

    test_support::TempFolder data_;
    test_support::PackagedTranslations words_;
};
