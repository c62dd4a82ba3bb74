#pragma once
// A fresh engine, data folder and (optionally) resource folder for each localisation test.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "engine/data_folder.h"
#include "engine/engine_loop.h"
#include "engine/prefs.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/static_state.h"
#include "engine/temp_folder.h"
#include "game/localisation/msg_manager.h"

class LocalisationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EngineLoop::Reset();
        engine::DataFolder::SetPath(data_.Path());
        engine::Prefs::Reload();
        engine::StaticState::ResetAll();
    }
    void TearDown() override {
        engine::EngineLoop::Reset();
        engine::Resources::SetRoot("");
        engine::Prefs::Reload();
        engine::StaticState::ResetAll();
    }

    // Points the resources at a folder holding only this translation table.
    void UseTable(const std::string& text) {
        std::filesystem::create_directories(resources_.Path() + "/Languages");
        std::ofstream(resources_.File("Languages/GameMessages.txt"), std::ios::binary) << text;
        engine::Resources::SetRoot(resources_.Path());
    }

    // Loads a one-scene build list built by `build` and runs `frames` frames.
    void Run(const std::function<void(engine::Scene&)>& build, int frames = 2) {
        engine::SceneManager::Register("Boot", build);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Boot"));
        Frames(frames);
    }
    static void Frames(int frames) {
        for (int i = 0; i < frames; ++i) engine::EngineLoop::Frame(0.02f);
    }

    test_support::TempFolder data_;
    test_support::TempFolder resources_;
};
