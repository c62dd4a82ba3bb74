// A new player's autoplay: the menu tutorial followed as a player does, then the season, and the whole
// championship climbed from the menu (about 20 races, some 25 s of CPU).

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "e2e/flow_fixture.h"

namespace {

// The helpers below read what the finished game process saved, by pointing this process's own data
// folder at fresh_. They say something only after a run, and the store stays on fresh_ once one
// has been called.
class TutorialFlowTest : public FlowTest {
protected:
    // The fixture's folder is past the tutorial; a new player's is empty.
    test_support::TempFolder fresh_;

    // Callers pass a fallback that fails their check, such as -1 where 0 or 3 is expected, so a
    // key that was never saved cannot pass.
    int SavedIn(const char* key, int fallback) {
        engine::DataFolder::SetPath(fresh_.Path());
        return game::SerializationManager::ReadFileInt(key, fallback);
    }
    // A missing key reads as false, so a true answer proves the key was saved, while a false one
    // may also mean it was never written.
    bool SavedBool(const std::string& key) {
        engine::DataFolder::SetPath(fresh_.Path());
        return game::SerializationManager::ReadFileBool(key, false);
    }
    // If the file is missing the stream yields nothing and the text is empty, so a search in it
    // fails the test instead of stopping it.
    std::string GameServices() const {
        std::ifstream in(fresh_.File("game_services.json"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(TutorialFlowTest, NewPlayerFollowsTheTutorialBuysTheBasicCarAndWinsTheFirstStage) {
    const FlowRun run = RunIn(fresh_, "--stage 1 --seed 1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(run.parsed) << run.output;
    EXPECT_EQ(SavedIn("tutorial_currentState", -1), 3);
    // The lent car went back; the gift paid for the Hatch, which is owned and raced.
    EXPECT_FALSE(SavedBool("unlocked_car_hyper"));
    EXPECT_TRUE(SavedBool("unlocked_car_hatch"));
    EXPECT_TRUE(SavedBool("selected_car_hatch"));
    EXPECT_EQ(SavedIn("hardCoins", -1), 0);
    EXPECT_GE(run.stars, 1) << run.line;
    // Ties the stars in the printed line to the stored ones; with at least one star won, the
    // fallback 0 cannot match.
    EXPECT_EQ(SavedIn("stage01_starAmount", 0), run.stars);
    EXPECT_TRUE(SavedBool("stage02_unlocked"));
}

TEST_F(TutorialFlowTest, ChampionshipByAutoplayWinsTheLastStageAndStoresTheSeasonAchievement) {
    const ProcessRun run = RunProcess(RacerCommand(fresh_, "--headless --autoplay --championship --seed 1"));
    static const std::regex RACE(R"(^RACE stage=(\w+) (try|saving)=\d+ car=\w+ bought=\S+ position=\d+ )"
                                 R"(state=\w+ stars=(\d) coins=\+\d+ wallet=\d+$)",
                                 std::regex::multiline);
    // Counts the matching lines without keeping them. Repeated tries of a stage count too, so this
    // is a number of races, not of stages.
    const auto races = std::distance(std::sregex_iterator(run.output.begin(), run.output.end(), RACE),
                                     std::sregex_iterator());
    EXPECT_GT(races, 12) << run.output;
    EXPECT_NE(run.output.find("RACE stage=tutorial try=1 car=Hyper"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("RACE stage=stage01 try=1 car=Hatch"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("CHAMPIONSHIP won=yes firstseason=yes"), std::string::npos) << run.output;
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(GameServices().find("firstseason"), std::string::npos);
}

}  // namespace

#include "e2e/script_fixture.h"

namespace {

TEST_F(UiScriptTest, MenuTutorialPressedThroughFromAFreshFolderEndsWithTheHatchOwned) {
    // The fixture's constructor has already put data_ past the tutorial, so this trip needs an
    // empty folder of its own.
    test_support::TempFolder fresh;
    const ScriptRun run = RunIn(fresh, Script("menu_tutorial.txt"), 1);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(run.raced && run.ended) << run.output;
    EXPECT_EQ(run.car, "car_hatch");
    // ScriptRun keeps no hard coins, so the line itself is searched; the space after the 0 ends
    // the number.
    EXPECT_NE(run.stateLine.find("hardCoins=0 "), std::string::npos) << run.stateLine;
    engine::DataFolder::SetPath(fresh.Path());
    EXPECT_EQ(game::SerializationManager::ReadFileInt("tutorial_currentState", -1), 3);
    EXPECT_FALSE(game::SerializationManager::ReadFileBool("unlocked_car_hyper", false));
}

// Only the saved step tells whether a player has been taught: a save with four stages won, a level and
// the Hatch owned, but no step, opens the menu at the tutorial's welcome. The stages stay won, the gift
// is kept since the Hatch needs no buying, and the step is saved as done.
TEST_F(UiScriptTest, ASaveWithStagesWonButNoTutorialStepIsTaughtAndKeepsItsProgress) {
    test_support::TempFolder veteran;
    engine::DataFolder::SetPath(veteran.Path());
    game::SerializationManager::SaveFile("playerLevel", 4);
    game::SerializationManager::SaveFile("playerPx", 250);
    for (const char* stage : {"stage01", "stage02", "stage03", "stage04"}) {
        game::SerializationManager::SaveFile(std::string(stage) + "_starAmount", 3);
        game::SerializationManager::SaveFile(std::string(stage) + "_unlocked", true);
    }
    game::SerializationManager::SaveFile("unlocked_car_hatch", true);
    const ScriptRun run = RunIn(veteran, Script("tutorial_after_stages.txt"), 1);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.car, "car_hatch");
    EXPECT_NE(run.stateLine.find("hardCoins=15 "), std::string::npos) << run.stateLine;
    engine::DataFolder::SetPath(veteran.Path());
    EXPECT_EQ(game::SerializationManager::ReadFileInt("tutorial_currentState", -1), 3);
    EXPECT_EQ(game::SerializationManager::ReadFileInt("stage04_starAmount", 0), 3);
    EXPECT_FALSE(game::SerializationManager::ReadFileBool("unlocked_car_hyper", false));
}

}  // namespace
