// The driving settings as the real game keeps them: installed by the boot scene, saved in the data
// folder, still there when the game is started again.

#include "engine/static_state.h"
#include "game/settings/saved_driving_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "content/scene_registry.h"
#include "engine/data_folder.h"
#include "engine/engine_loop.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/temp_folder.h"
#include "engine/ui/slider.h"
#include "game/progression/serialization_manager.h"
#include "game/race/game_events_manager.h"
#include "game/services/analytics_manager.h"
#include "game/drivers/player_control.h"
#include "game/vehicle/control_selection.h"
#include "game/vehicle/race_link.h"
#include "game/vehicle/sensitivity_controller.h"
#include "game/vehicle/waypoint_seeker.h"

namespace {

using engine::SceneObject;

struct ControlScreen {
    game::ControlSelection* selection = nullptr;
    SceneObject* panels[3] = {};
};

struct SensitivityScreen {
    game::SensitivityController* controller = nullptr;
    engine::Slider* assist = nullptr;
    engine::Slider* tilt = nullptr;
};

class SavedDrivingSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        StartProcess();
    }
    void TearDown() override {
        EndProcess();
        engine::Log::SetEchoToStderr(true);
    }

    // What a fresh start of the game has: no scenes, no store, no services, the preferences read from
    // the data folder; then the boot scene.
    void StartProcess() {
        engine::EngineLoop::Reset();
        engine::DataFolder::SetPath(data_.Path());
        engine::Prefs::Reload();
        content::RegisterScenes();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Boot"));
        engine::EngineLoop::Frame(0.02f);
    }
    // Everything a process keeps in memory goes with it.
    static void EndProcess() {
        engine::EngineLoop::Reset();
        engine::StaticState::ResetAll();
        game::DrivingSettingsStore::Install(nullptr);
        engine::DataFolder::ResetToDefault();
    }

    static engine::Scene& Scene() { return engine::SceneManager::Active(); }

    static ControlScreen Controls(const std::string& name) {
        engine::Scene::Batch batch(Scene());
        SceneObject& root = Scene().CreateObject(name);
        ControlScreen screen;
        for (SceneObject*& panel : screen.panels) panel = &Scene().CreateObject("Panel", &root);
        auto& selection = root.AddComponent<game::ControlSelection>();
        selection.tilt = screen.panels[0];
        selection.touch = screen.panels[1];
        selection.normal = screen.panels[2];
        screen.selection = &selection;
        return screen;
    }

    // The sliders start at values of their own, so a loaded value is told from a scene value.
    static SensitivityScreen Sensitivity() {
        engine::Scene::Batch batch(Scene());
        SceneObject& root = Scene().CreateObject("Sensitivity");
        SensitivityScreen screen;
        screen.assist = &Scene().CreateObject("Assist", &root).AddComponent<engine::Slider>();
        screen.tilt = &Scene().CreateObject("Tilt", &root).AddComponent<engine::Slider>();
        screen.assist->SetValue(0.6f, false);
        screen.tilt->SetValue(0.7f, false);
        screen.controller = &root.AddComponent<game::SensitivityController>();
        screen.controller->driveHelper = screen.assist;
        screen.controller->tiltSensitivy = screen.tilt;
        return screen;
    }

    std::string Analytics() const {
        std::ifstream in(data_.File("analytics.jsonl"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    test_support::TempFolder data_;
};

TEST_F(SavedDrivingSettingsTest, ControlSchemeAndSensitivityOutliveARestart) {
    ControlScreen controls = Controls("Controls");
    SensitivityScreen sensitivity = Sensitivity();
    engine::EngineLoop::Frame(0.02f);
    controls.selection->Normal();
    sensitivity.assist->SetValue(0.8f);
    game::RaceLink::onPause.Raise();  // the assist amount is saved when the race is paused
    sensitivity.tilt->SetValue(0.45f);

    EndProcess();
    StartProcess();

    ControlScreen race = Controls("Race Panel");
    SensitivityScreen again = Sensitivity();
    engine::EngineLoop::Frame(0.02f);
    EXPECT_EQ(race.selection->control, game::ControlSelection::JOYSTICK);
    EXPECT_TRUE(race.panels[2]->ActiveSelf());
    EXPECT_FALSE(race.panels[1]->ActiveSelf());
    EXPECT_FLOAT_EQ(again.assist->Value(), 0.8f);
    EXPECT_FLOAT_EQ(again.tilt->Value(), 0.45f);
    EXPECT_FLOAT_EQ(game::WaypointSeeker::helperAmount, 0.8f);

    // The player's race controls read the tilt value saved for them.
    auto& player = Scene().CreateObject("Player").AddComponent<game::PlayerControl>();
    EXPECT_FLOAT_EQ(player.steerSensitivity, 0.45f);
    EXPECT_EQ(player.inputInfoText, "0.45");

    // In the save store's own forms: the scheme in the preferences, the floats as saved objects.
    EXPECT_EQ(engine::Prefs::GetInt("TypeControl", -1), 2);
    EXPECT_EQ(game::SerializationManager::ReadFileObject("NewSensitivity", {}), game::SavedObject{0.8f});
    EXPECT_EQ(game::SerializationManager::ReadFileObject("NewSteerSensitivity", {}),
              game::SavedObject{0.45f});
    const std::string events = Analytics();
    EXPECT_NE(events.find(R"("event":"ControlType")"), std::string::npos) << events;
    EXPECT_NE(events.find(R"("action":"Joystick")"), std::string::npos) << events;
}

TEST_F(SavedDrivingSettingsTest, ASavedObjectThatIsNotAFloatStopsTheLoading) {
    game::SerializationManager::SaveFile("NewSensitivity", game::SavedObject{game::StringList{"a"}});
    SensitivityScreen screen = Sensitivity();
    EXPECT_FLOAT_EQ(screen.assist->Value(), 0.6f);
    EXPECT_FLOAT_EQ(game::WaypointSeeker::helperAmount, 0.0f);
}

// A start-up fault: stops a debug build, and is at least a clear log line in a release build.
TEST_F(SavedDrivingSettingsTest, ACarComponentWithoutAStoreSaysSo) {
    game::DrivingSettingsStore::Install(nullptr);
#ifdef NDEBUG
    engine::LogCapture log;
    Sensitivity();
    EXPECT_TRUE(log.Contains("SensitivityController: no driving settings store installed"));
#else
    EXPECT_DEATH(Sensitivity(), "DrivingSettingsStore::Install");
#endif
}

}  // namespace
