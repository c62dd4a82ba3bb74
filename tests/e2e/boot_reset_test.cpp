// The static state across boots and across runs in one process. The first boot of a fresh process
// starts from the initial state; a boot after its host has reset and set itself up (the app, the script
// driver, a test) keeps what was set, and so does a return to the boot scene; and two whole trips through
// the screens in one process, each after one ResetAll, end as the same trips in two processes do.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/boot_scene.h"
#include "engine/data_folder.h"
#include "engine/engine_loop.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/static_state.h"
#include "engine/temp_folder.h"
#include "game/autopilot/screen_autopilot.h"
#include "game/localisation/sentences_reader.h"
#include "game/progression/gui_manager.h"
#include "game/progression/serialization_manager.h"
#include "game/race/race_manager.h"
#include "game/race/time_trial.h"
#include "game/settings/saved_driving_settings.h"
#include "game/vehicle/driving_settings_store.h"
#include "platform/ads/consent.h"
#include "race/race_fixture.h"

namespace {

using game::ScreenAutopilot;

constexpr float FRAME_SECONDS = 0.02f;
// Longer than a quick race or a stage with its menus at the computer's pace.
constexpr int TRIP_FRAME_LIMIT = 60 * 60 * 50;

// Starts the data folder and the engine as a run of the app does, the scenes registered.
void StartRun(const test_support::TempFolder& folder) {
    engine::DataFolder::SetPath(folder.Path());
    engine::Prefs::Reload();
    engine::EngineLoop::Reset(1);
    content::RegisterScenes();
}

// In a process that has never reset (a death test's child is a new process running this test alone),
// whatever was set before the first boot is gone after it.
TEST(BootResetDeathTest, TheFirstBootOfAFreshProcessStartsFromTheInitialState) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const test_support::TempFolder folder;
            StartRun(folder);
            game::TimeTrial::active = true;
            game::RaceManager::seedOverride = 7;
            engine::SceneManager::LoadSceneNow(content::BOOT_SCENE);
            const bool fresh = !game::TimeTrial::active && !game::RaceManager::seedOverride;
            const bool servicesUp = game::SentencesReader::instance != nullptr;
            std::_Exit(fresh && servicesUp ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

class BootReset : public racetest::RaceWorld {};

// The script driver's order: reset, set up the run, boot. A second boot (a scene opened on its own is
// sent back to boot) keeps the boot services that already stand and what the run set.
TEST_F(BootReset, ABootAfterTheRunsOwnResetKeepsWhatTheRunSetUp) {
    RegisterScenes();
    game::RaceManager::seedOverride = 42;
    int endings = 0;
    game::GuiManager::OnEndGame.Add(&endings, [&endings](int, int) { ++endings; });

    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(content::BOOT_SCENE));
    for (int i = 0; i < 3; ++i) engine::EngineLoop::Frame(FRAME_SECONDS);
    const game::SentencesReader* reader = game::SentencesReader::instance;
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(game::RaceManager::seedOverride, 42u);
    EXPECT_EQ(game::GuiManager::OnEndGame.Count(), 1u);

    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(content::BOOT_SCENE));
    for (int i = 0; i < 3; ++i) engine::EngineLoop::Frame(FRAME_SECONDS);
    EXPECT_EQ(game::SentencesReader::instance, reader) << "the first boot's reader still serves the texts";
    EXPECT_EQ(game::RaceManager::seedOverride, 42u);
    game::GuiManager::EndGame(1);
    EXPECT_EQ(endings, 1);
    game::GuiManager::OnEndGame.Remove(&endings);
}

struct Trip {
    bool done = false;
    std::string failure;
    int position = 0;
    float raceTime = 0.0f;
    int stars = 0;
    int coins = 0;
    int px = 0;
    int wallet = 0;
};

// One run as `racer --headless --autoplay [--stage ID] --seed SEED` makes it, for a player past the
// tutorial who has answered the consent question, in a new data folder: reset, set up, boot, drive.
Trip RunTrip(const std::string& stageId, std::uint64_t seed, bool watchAds) {
    const test_support::TempFolder folder;
    engine::StaticState::ResetAll();
    StartRun(folder);
    game::DrivingSettingsStore::Install(&game::SavedDrivingSettings::Instance());
    game::SerializationManager::SaveFile("tutorial_currentState", 3);
    platform::Consent::GrantDataPrivacyConsent();
    game::RaceManager::seedOverride = seed;
    EXPECT_TRUE(engine::SceneManager::LoadSceneNow(content::BOOT_SCENE));
    auto& pilot =
        engine::SceneManager::Persistent().CreateObject("ScreenAutopilot").AddComponent<ScreenAutopilot>();
    pilot.stageId = stageId;
    pilot.watchAds = watchAds;
    for (int frame = 0; frame < TRIP_FRAME_LIMIT && !pilot.Finished(); ++frame)
        engine::EngineLoop::Frame(FRAME_SECONDS);
    Trip trip{pilot.phase == ScreenAutopilot::Phase::Done,
              pilot.failure,
              pilot.position,
              pilot.raceTime,
              pilot.stars,
              pilot.coinsGained,
              pilot.pxGained,
              game::GuiManager::GetCoins()};
    engine::EngineLoop::Reset(1);
    return trip;
}

TEST_F(BootReset, TwoTripsInOneProcessEndAsTheyDoInFreshProcesses) {
    const Trip first = RunTrip("", 11, false);
    ASSERT_TRUE(first.done) << first.failure;
    // A different trip between: a season stage with the doubling videos watched.
    const Trip stage = RunTrip("stage01", 5, true);
    ASSERT_TRUE(stage.done) << stage.failure;
    const Trip again = RunTrip("", 11, false);
    ASSERT_TRUE(again.done) << again.failure;

    EXPECT_GT(first.position, 0);
    EXPECT_GT(first.coins, 0);
    EXPECT_EQ(again.position, first.position);
    EXPECT_EQ(again.raceTime, first.raceTime);
    EXPECT_EQ(again.stars, first.stars);
    EXPECT_EQ(again.coins, first.coins);
    EXPECT_EQ(again.px, first.px);
    EXPECT_EQ(again.wallet, first.wallet) << "the stage's winnings stayed in its own data folder";
}

}  // namespace
