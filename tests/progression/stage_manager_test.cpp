/*
 * Drives the static StageManager against the fixture's stage catalogue and data folder, then reads
 * back what it leaves behind: preferences, analytics events, log lines and the active scene. A
 * season stage goes in through LevelSetup and a quick race through QuickRace; both write the
 * preferences for the coming race and point currentStage at the chosen stage. This state is static
 * and shared with GuiManager and Prefs, so tests put in their own starting values first. The last
 * test swaps the resource root to check the selected car's template.
 */
#include "engine/static_state.h"
#include "game/progression/stage_manager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/engine_loop.h"
#include "engine/file_io.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "game/localisation/msg_manager.h"
#include "game/progression/gui_manager.h"
#include "game/progression/item_info.h"
#include "game/progression/serialization_manager.h"
#include "game/race/per_session_vars.h"
#include "game/race/session_data.h"
#include "platform/analytics.h"
#include "engine/temp_folder.h"
#include "progression/progression_fixture.h"

namespace Prefs = engine::Prefs;
using game::GuiManager;
using game::StageInfo;
using game::StageManager;

namespace {

class StageManagerTest : public testsupport::ProgressionTest {
protected:
    // Parses the analytics file as one JSON value per line, in file order, so tests can check the
    // sequence too. A missing file gives no events, and text after the last newline is not parsed.
    std::vector<nlohmann::json> Events() const {
        std::vector<nlohmann::json> events;
        std::string text = engine::FileIo::Read(folder.File(platform::Analytics::FILE_NAME)).value_or("");
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            events.push_back(nlohmann::json::parse(text.substr(start, end - start)));
        return events;
    }
};

TEST_F(StageManagerTest, LevelSetupWritesTheRacePreferences) {
    const StageInfo& stage = *GuiManager::Stages()[2];  // a knockout stage
    // Difficulty and flag both start with values LevelSetup could disturb: the flag must go back
    // to false, the difficulty must survive.
    Prefs::SetString("AiDifficulty", "Hard");
    StageManager::isQuickRace = true;
    StageManager::LevelSetup(stage);
    EXPECT_FALSE(StageManager::isQuickRace);
    EXPECT_EQ(StageManager::currentStage, &stage);
    EXPECT_EQ(Prefs::GetString("PlayerVehicle"), "Rookie");
    EXPECT_EQ(Prefs::GetString("RaceType"), "LapKnockout");
    EXPECT_EQ(Prefs::GetInt("Opponents"), stage.opponents);
    EXPECT_EQ(Prefs::GetInt("Laps"), stage.laps);
    EXPECT_EQ(Prefs::GetString("TrackName"), stage.stageName);
    EXPECT_EQ(Prefs::GetString("AiDifficulty"), "Hard");  // left as the level widget wrote it

    auto events = Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["event"], "Selection");
    EXPECT_EQ(events[0]["params"], (nlohmann::json{{"action", "Rookie"}}));
    EXPECT_EQ(events[1]["event"], "Play");
    EXPECT_EQ(events[1]["params"], (nlohmann::json{{"action", stage.id}}));
}

TEST_F(StageManagerTest, ModeNamesWrittenForEveryMode) {
    GuiManager::SetStages(MakeStages(5));
    // Indexed by the numeric value of StageInfo::Modes, so the order must follow the enum: mode 1
    // has to be written as LapKnockout.
    const char* names[] = {"Circuit", "LapKnockout", "SpeedTrap", "Checkpoints", "Elimination"};
    for (int m = 0; m < 5; ++m) {
        auto& stage = const_cast<StageInfo&>(*GuiManager::Stages()[static_cast<std::size_t>(m)]);
        stage.mode = static_cast<StageInfo::Modes>(m);
        StageManager::LevelSetup(stage);
        EXPECT_EQ(Prefs::GetString("RaceType"), names[m]);
    }
}

TEST_F(StageManagerTest, QuickRaceWritesFixedPreferences) {
    const StageInfo& first = *GuiManager::Stages()[0];
    // Easy goes in first to show that QuickRace overwrites the difficulty with Medium, where
    // LevelSetup leaves it alone.
    Prefs::SetString("AiDifficulty", "Easy");
    std::string scene = StageManager::QuickRace();
    EXPECT_EQ(scene, first.sceneName);
    EXPECT_TRUE(StageManager::isQuickRace);
    EXPECT_EQ(StageManager::currentStage, &first);
    EXPECT_EQ(Prefs::GetString("RaceType"), "Circuit");
    EXPECT_EQ(Prefs::GetString("AiDifficulty"), "Medium");
    EXPECT_EQ(Prefs::GetInt("Opponents"), 7);
    EXPECT_EQ(Prefs::GetInt("Laps"), 3);
    EXPECT_EQ(Prefs::GetString("TrackName"), "Quick Race");
    auto events = Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["params"], (nlohmann::json{{"action", "Quick Race"}}));

    // A season stage afterwards is not a quick race any more.
    StageManager::LevelSetup(*GuiManager::Stages()[5]);
    EXPECT_FALSE(StageManager::isQuickRace);
}

TEST_F(StageManagerTest, QuickRaceCyclesFirstFourStagesAcrossRuns) {
    std::vector<std::string> ids;
    for (int i = 0; i < 3; ++i) {
        StageManager::QuickRace();
        ids.push_back(StageManager::currentStage->id);
    }
    // A new run: the hubs and the preference store's memory start over, the data folder stays.
    engine::StaticState::ResetAll();
    Prefs::Reload();
    for (int i = 0; i < 3; ++i) {
        StageManager::QuickRace();
        ids.push_back(StageManager::currentStage->id);
    }
    // Fetched after the reset, so the reference belongs to the second run's catalogue. The six
    // races use indexes 0, 1, 2, then 3, 0, 1: the restart does not begin the cycle again, and the
    // fourth stage is followed by the first.
    const auto& stages = GuiManager::Stages();
    EXPECT_EQ(ids, (std::vector<std::string>{stages[0]->id, stages[1]->id, stages[2]->id, stages[3]->id,
                                             stages[0]->id, stages[1]->id}));
}

TEST_F(StageManagerTest, CounterOutsideTheCatalogueStartsAgain) {
    Prefs::SetInt("cQuickRaceStage", 99);
    engine::LogCapture log;
    EXPECT_EQ(StageManager::NextRace(), GuiManager::Stages()[0]->sceneName);
    // 99 names no stage, so the race falls back to index 0 and the counter moves on to 1, as after
    // a first race.
    EXPECT_EQ(Prefs::GetInt("cQuickRaceStage"), 1);
    EXPECT_TRUE(log.Contains("99"));
}

TEST_F(StageManagerTest, LoadStageLoadsTheStageScene) {
    engine::EngineLoop::Reset();
    std::string built;
    engine::SceneManager::Register("Boot", [](engine::Scene&) {});
    engine::SceneManager::Register("Canyon", [&](engine::Scene& s) { built = s.Name(); });
    engine::SceneManager::LoadSceneNow("Boot");
    StageManager::LoadStage(*GuiManager::Stages()[1]);
    // One frame gives the engine loop its chance to carry out the load that LoadStage asked for.
    engine::EngineLoop::Frame(0.016f);
    EXPECT_EQ(built, "Canyon");
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Canyon");
    engine::EngineLoop::Reset();
}

TEST_F(StageManagerTest, SessionDataResetsSessionRacesOnCreate) {
    engine::EngineLoop::Reset();
    game::SerializationManager::SaveFile("SessionRaces", 5);
    engine::SceneManager::Register(
        "Boot", [](engine::Scene& s) { s.CreateObject("Session").AddComponent<game::SessionData>(); });
    // No frame runs after this load, so the saved 5 has to become 0 while the scene is being
    // created.
    engine::SceneManager::LoadSceneNow("Boot");
    EXPECT_EQ(folder.Content("SessionRaces.dat"), "0");
    engine::EngineLoop::Reset();
}

TEST_F(StageManagerTest, PerSessionVarsStartAtZero) {
    game::PerSessionVars::duplicateCoins = 40;
    game::PerSessionVars::Reset();
    EXPECT_EQ(game::PerSessionVars::duplicateCoins, 0);
    EXPECT_EQ(game::PerSessionVars::duplicateExp, 0);
}

// The selected car must be able to race before a launch spends anything: a template that is missing, no
// object, nested past any bound or outside what the car model drives would leave the race without the
// player's car. Each is refused with a log line naming the file and why, and a message on screen.
TEST_F(StageManagerTest, ACarThatCannotRaceIsRefusedBeforeTheLaunch) {
    test_support::TempFolder root;
    std::filesystem::create_directories(root.File("PlayerVehicles"));
    // Copied before SetRoot below, while Root() still names the real resources.
    std::filesystem::copy_file(engine::Resources::Root() + "/PlayerVehicles/Rookie.json",
                               root.File("PlayerVehicles/Rookie.json"));
    auto put = [&root](const std::string& key, const std::string& text) {
        ASSERT_TRUE(engine::FileIo::WriteAtomic(root.File("PlayerVehicles/" + key + ".json"), text));
    };
    put("Listed", "[1, 2, 3]");
    // The brackets balance, but 100000 levels of nesting must end in an ordinary refusal, not in
    // an exhausted stack.
    put("Deep", std::string(100000, '[') + std::string(100000, ']'));
    put("Heavy", R"({"name": "Heavy", "components": [{"type": "RigidBody", "mass": 1e9}]})");
    put("Broken", R"({"name": )");
    struct Case {
        const char* key;
        bool races;
        const char* said;
    };
    // The texts show which check refused the car. Missing, Deep and Broken fail on reading; Listed
    // parses, but its root is an array; Heavy has the right shape, but its mass of 1e9 is out of
    // range; ../Rookie is turned down for its name, which would lead out of PlayerVehicles.
    const Case cases[] = {
        {"Rookie", true, ""},
        {"Missing", false, "PlayerVehicles/Missing.json is missing or damaged"},
        {"Listed", false, "PlayerVehicles/Listed.json cannot race: an object of the tree is not an object"},
        {"Deep", false, "PlayerVehicles/Deep.json is missing or damaged"},
        {"Heavy", false, "PlayerVehicles/Heavy.json cannot race: RigidBody.mass is 1000000000"},
        {"Broken", false, "PlayerVehicles/Broken.json is missing or damaged"},
        {"../Rookie", false, "is no plain name"},
    };
    engine::Resources::SetRoot(root.Path());
    std::vector<std::string> shown;
    game::MsgManager::OnShowMsg.Add(this, [&shown](const std::string& text) { shown.push_back(text); });
    for (const Case& c : cases) {
        // Every case gets a new catalogue of one car: the two start flags make it the selected
        // one, and key picks the template file to check.
        GuiManager::ItemList items;
        items.push_back(std::make_unique<game::ItemInfo>());
        items.back()->id = "car";
        items.back()->key = c.key;
        items.back()->selectedAtStart = true;
        items.back()->unlockedAtStart = true;
        GuiManager::SetItems(std::move(items));
        // The listener stays registered through the loop, so messages of the case before are
        // dropped here.
        shown.clear();
        engine::LogCapture log;
        EXPECT_EQ(StageManager::PlayerCarCanRace(), c.races) << c.key;
        if (c.races) {
            EXPECT_TRUE(shown.empty()) << c.key;
        } else {
            EXPECT_TRUE(log.Contains(c.said)) << c.key;
            EXPECT_EQ(shown, std::vector<std::string>{"This car cannot race: its files are damaged. Choose another car."})
                << c.key;
        }
    }
    engine::Resources::SetRoot("");
}

}  // namespace
