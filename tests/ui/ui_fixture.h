#pragma once
// A fresh engine, static state and data folder per test, with a small build list: "Boot" (index 0), "MainMenu",
// "Menu" and "Race", each empty unless the test registers its own builder first.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/data_folder.h"
#include "engine/engine_loop.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/static_state.h"
#include "engine/temp_folder.h"
#include "engine/time.h"

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EngineLoop::Reset();
        engine::StaticState::ResetAll();
        engine::DataFolder::SetPath(data_.Path());
        engine::Prefs::Reload();
    }
    void TearDown() override {
        engine::EngineLoop::Reset();
        engine::StaticState::ResetAll();
        engine::Prefs::Reload();
    }

    static void RegisterEmptyScenes() {
        for (const char* name : {"Boot", "MainMenu", "Menu", "Race"})
            if (!engine::SceneManager::Has(name)) engine::SceneManager::Register(name, [](engine::Scene&) {});
    }
    // Registers `build` as scene `name` (after the standard list) and loads it now.
    static void Open(const std::string& name, const std::function<void(engine::Scene&)>& build) {
        engine::SceneManager::Register(name, build);
        RegisterEmptyScenes();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(name));
    }
    static void Frames(int frames, float dt = 0.02f) {
        for (int i = 0; i < frames; ++i) engine::EngineLoop::Frame(dt);
    }
    // Runs frames until `seconds` of game time have passed.
    static void RunFor(double seconds, float dt = 0.02f) {
        const double end = engine::Time::GameTime() + seconds - 1e-6;
        while (engine::Time::GameTime() < end) engine::EngineLoop::Frame(dt);
    }

    test_support::TempFolder data_;
};
