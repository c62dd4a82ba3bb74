/*
 * These tests drive the static StageManager through both ways into a race, a chosen season stage
 * and a quick race, and check what each leaves behind. A setup call writes the race's choices into
 * the preferences, points currentStage at the catalogue's own entry and appends analytics events,
 * one JSON object a line, which the fixture reads back from the data folder. The quick race also
 * keeps a counter in the preferences, so its place in the catalogue outlives a run. The last tests
 * cover loading a stage's scene and clearing the values that belong to one session.
 */
#include "game/progression/stage_manager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/component.h"
#include "engine/engine_loop.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "game/progression/gui_manager.h"
#include "game/progression/serialization_manager.h"
#include "game/race/per_session_vars.h"
#include "game/race/session_data.h"
#include "platform/analytics.h"
#include "progression/progression_fixture.h"

namespace Prefs = engine::Prefs;
using game::GuiManager;
using game::StageInfo;
using game::StageManager;

namespace {

class StageManagerTest : public testsupport::ProgressionTest {
protected:
    // Parses the analytics file in the order it was written. A missing file counts as empty text
    // and gives no events, so the size checks in the tests report it instead of an exception here.
    std::vector<nlohmann::json> Events() const {
        std::vector<nlohmann::json> events;
        std::string text = engine::FileIo::Read(folder.File(platform::Analytics::FILE_NAME)).value_or("");
        std::size_t start = 0;
        // The condition itself stores the next newline in end, and the step moves past it. For
        // "{}\n{}\n" the pairs of start and end are 0, 2 and 3, 5, then the search from 6 fails.
        // Text after the last newline is never parsed, so an event counts only once its line is
        // finished.
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            events.push_back(nlohmann::json::parse(text.substr(start, end - start)));
        return events;
    }
};

TEST_F(StageManagerTest, LevelSetupWritesTheRacePreferences) {
    // Taken by reference because currentStage is compared by address further down; a copy would
    // have equal fields and still fail.
    const StageInfo& stage = *GuiManager::Stages()[2];  // a knockout stage
    Prefs::SetString("AiDifficulty", "Hard");
    // Raised beforehand so that the check for false proves LevelSetup clears it, not that it was
    // never set.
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
    // An assertion, not an expectation: the lines below index both events and must not run on a
    // shorter list.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["event"], "Selection");
    EXPECT_EQ(events[0]["params"], (nlohmann::json{{"action", "Rookie"}}));
    EXPECT_EQ(events[1]["event"], "Play");
    EXPECT_EQ(events[1]["params"], (nlohmann::json{{"action", stage.id}}));
}

TEST_F(StageManagerTest, ModeNamesWrittenForEveryMode) {
    GuiManager::SetStages(MakeStages(5));
    // The position in this list is the numeric value of the mode, since the loop casts m straight
    // to StageInfo::Modes. Reordering the enumeration means reordering the names with it.
    const char* names[] = {"Circuit", "LapKnockout", "SpeedTrap", "Checkpoints", "Elimination"};
    for (int m = 0; m < 5; ++m) {
        // The catalogue hands out pointers to const stages. The mode is changed in place so that
        // one catalogue entry after another can be sent through LevelSetup with a different mode.
        auto& stage = const_cast<StageInfo&>(*GuiManager::Stages()[static_cast<std::size_t>(m)]);
        stage.mode = static_cast<StageInfo::Modes>(m);
        StageManager::LevelSetup(stage);
        EXPECT_EQ(Prefs::GetString("RaceType"), names[m]);
    }
}

TEST_F(StageManagerTest, QuickRaceWritesFixedPreferences) {
    const StageInfo& first = *GuiManager::Stages()[0];
    // "Easy" is planted to be overwritten: a quick race forces "Medium", whereas LevelSetup leaves
    // the player's own difficulty alone.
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
    // The second event names the quick race itself, where a season stage would give its id.
    EXPECT_EQ(events[1]["params"], (nlohmann::json{{"action", "Quick Race"}}));

    // A season stage afterwards is not a quick race any more.
    StageManager::LevelSetup(*GuiManager::Stages()[5]);
    // LevelSetup must drop the flag that QuickRace raised a moment ago.
    EXPECT_FALSE(StageManager::isQuickRace);
}

TEST_F(StageManagerTest, QuickRaceCyclesFirstFourStagesAcrossRuns) {
    // Three races in each of two runs give the positions 0, 1, 2, then 3, 0, 1. The fourth proves
    // that the counter survived the restart, the fifth that it wraps after four stages and not at
    // the end of the catalogue.
    std::vector<std::string> ids;
    for (int i = 0; i < 3; ++i) {
        StageManager::QuickRace();
        ids.push_back(StageManager::currentStage->id);
    }
    // A new run: the hubs and the preference store's memory start over, the data folder stays.
    ResetHubs();
    // Drops what the preferences hold in memory, so the next QuickRace can only go on from the
    // counter stored in the data folder.
    Prefs::Reload();
    for (int i = 0; i < 3; ++i) {
        StageManager::QuickRace();
        ids.push_back(StageManager::currentStage->id);
    }
    const auto& stages = GuiManager::Stages();
    EXPECT_EQ(ids, (std::vector<std::string>{stages[0]->id, stages[1]->id, stages[2]->id, stages[3]->id,
                                             stages[0]->id, stages[1]->id}));
}

TEST_F(StageManagerTest, CounterOutsideTheCatalogueStartsAgain) {
    // A stored counter may point past the stages, as after a shorter catalogue. It has to be
    // caught before it is used as an index: stage 0 is taken, 1 is stored for the next race, and
    // the log names the rejected 99.
    Prefs::SetInt("cQuickRaceStage", 99);
    engine::LogCapture log;
    EXPECT_EQ(StageManager::NextRace(), GuiManager::Stages()[0]->sceneName);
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
    // The scene is checked only after a frame has run, which gives a requested load the chance to
    // take place.
    engine::EngineLoop::Frame(0.016f);
    EXPECT_EQ(built, "Canyon");
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Canyon");
    engine::EngineLoop::Reset();
}

TEST_F(StageManagerTest, SessionDataResetsSessionRacesOnCreate) {
    engine::EngineLoop::Reset();
    // A value other than zero goes in first, so the "0" read later must have been written when the
    // component was created.
    game::SerializationManager::SaveFile("SessionRaces", 5);
    engine::SceneManager::Register(
        "Boot", [](engine::Scene& s) { s.CreateObject("Session").AddComponent<game::SessionData>(); });
    engine::SceneManager::LoadSceneNow("Boot");
    // Reads the raw file, so the reset has to have reached the disk and not only a value in
    // memory.
    EXPECT_EQ(folder.Content("SessionRaces.dat"), "0");
    engine::EngineLoop::Reset();
}

TEST_F(StageManagerTest, PerSessionVarsStartAtZero) {
    // Given a value first so that Reset has something to clear.
    game::PerSessionVars::duplicateCoins = 40;
    game::PerSessionVars::Reset();
    EXPECT_EQ(game::PerSessionVars::duplicateCoins, 0);
    EXPECT_EQ(game::PerSessionVars::duplicateExp, 0);
}

}  // namespace
