// Scripted trips through the screens (--ui-script): each script presses the buttons a player would,
// by their stable names, and the run ends with the wallet and the screen reached.

#include <fstream>
#include <regex>
#include <string>
#include <utility>
#include <variant>

#include "e2e/flow_fixture.h"
#include "engine/device.h"

namespace {

struct ScriptRun {
    int exitCode = -1;
    std::string output;  // standard output and errors together, in order
    // The RACE line a `drive` prints.
    bool raced = false;
    int position = 0;
    std::string raceState;
    // The STATE line at the end.
    bool ended = false;
    int coins = -1;
    int gas = -1;
    std::string car;
    std::string scene;
    std::string raceLine, stateLine;
};

class UiScriptTest : public ::testing::Test {
protected:
    static std::string Script(const std::string& name) { return std::string(RACER_UI_SCRIPTS) + "/" + name; }

    // A script written for one test, in the data folder.
    std::string Write(const std::string& text) {
        const std::string path = data_.File("script.txt");
        std::ofstream(path) << text;
        return path;
    }

    static ScriptRun RunIn(const test_support::TempFolder& folder, const std::string& script, int seed) {
        const ProcessRun process =
            RunProcess(RacerCommand(folder, "--headless --seed " + std::to_string(seed) + " --ui-script '" +
                                                script + "'") +
                       " 2>&1");
        ScriptRun run;
        run.exitCode = process.exitCode;
        run.output = process.output;
        static const std::regex RACE(R"(^RACE position=(\d+) state=(\w+) time=\S+ stars=\d+$)",
                                     std::regex::multiline);
        static const std::regex STATE(
            R"(^STATE coins=(-?\d+) hardCoins=\d+ gas=(\d+) level=\d+ px=\d+ car=(\S+) scene=(\S+)$)",
            std::regex::multiline);
        std::smatch match;
        if (std::regex_search(run.output, match, RACE)) {
            run.raced = true;
            run.position = std::stoi(match[1]);
            run.raceState = match[2];
            run.raceLine = match[0];
        }
        if (std::regex_search(run.output, match, STATE)) {
            run.ended = true;
            run.coins = std::stoi(match[1]);
            run.gas = std::stoi(match[2]);
            run.car = match[3];
            run.scene = match[4];
            run.stateLine = match[0];
        }
        return run;
    }
    ScriptRun Run(const std::string& script, int seed = 1) { return RunIn(data_, script, seed); }

    test_support::TempFolder data_;
};

TEST_F(UiScriptTest, QuickRaceFromTheMenuPaysByPlaceOnTopOfTheStartingCoins) {
    engine::DataFolder::SetPath(data_.Path());
    game::SerializationManager::SaveFile("coins", 120);

    const ScriptRun run = Run(Script("quick_race.txt"), 7);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(run.raced) << run.output;
    ASSERT_TRUE(run.ended) << run.output;
    EXPECT_EQ(run.raceState, "Complete");
    ASSERT_GE(run.position, 1);
    ASSERT_LE(run.position, 8);
    EXPECT_EQ(run.coins, 120 + (9 - run.position) * 50) << run.raceLine;
    EXPECT_EQ(run.gas, 10) << "quick races cost no gas";
    EXPECT_EQ(run.car, "car_rookie");
    EXPECT_EQ(run.scene, "Menu");
}

TEST_F(UiScriptTest, SameScriptAndSeedMakeTheSameTrip) {
    const ScriptRun first = Run(Script("quick_race.txt"), 11);
    test_support::TempFolder other;
    const ScriptRun second = RunIn(other, Script("quick_race.txt"), 11);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_EQ(second.exitCode, 0) << second.output;
    ASSERT_TRUE(first.raced && first.ended) << first.output;
    EXPECT_EQ(first.raceLine, second.raceLine);
    EXPECT_EQ(first.stateLine, second.stateLine);
}

TEST_F(UiScriptTest, PauseShowsThePausePanelAndResumeRacesOnToTheEnd) {
    const ScriptRun run = Run(Script("pause_and_resume.txt"), 3);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(run.raced) << run.output;
    EXPECT_EQ(run.raceState, "Complete");
    EXPECT_EQ(run.coins, (9 - run.position) * 50) << run.raceLine;
    EXPECT_EQ(run.scene, "Menu");
}

// The brake prompt is live only while its window is open; pressed at once it shows a good stop.
TEST_F(UiScriptTest, TheBrakePromptComesUpBeforeACornerAndAQuickPressIsAGoodStop) {
    const ScriptRun run = Run(Script("brake_zone.txt"), 7);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(run.raced) << run.output;
    EXPECT_EQ(run.raceState, "Complete");
    EXPECT_EQ(run.scene, "Menu");
}

// Steps that cannot be carried out stop the run with 3 and say what was there instead; lines that
// cannot be read stop it with 2 before anything runs.
TEST_F(UiScriptTest, FailingStepsAndUnreadableLinesStopTheRunAndSayWhy) {
    struct Case {
        const char* what;
        const char* script;
        int exitCode;
        std::vector<std::string> said;
        std::vector<std::string> notSaid;
    };
    const Case cases[] = {
        {"a button behind the pole-position offer's backdrop",
         "wait 2\npress QuickRaceButton\npress QuickRaceButton\n",
         3,
         {"line 3", "Visible buttons", "PoleNoThanksButton \"NO THANKS",
          "QuickRaceButton \"QUICK RACE\"  (behind a pop-up)"},
         {"STATE"}},
        {"a greyed-out button",
         "wait 2\npress QuickRaceButton\npress PoleVideoButton\n",
         3,
         {"PoleVideoButton \"WATCH VIDEO\"  (greyed out)"},
         {"STATE"}},
        {"a button of another screen",
         "wait 2\npress PauseButton\n",
         3,
         {"'PauseButton'", "QuickRaceButton \"QUICK RACE\"\n"},
         {"STATE"}},
        {"a text that is not on screen",
         "wait 2\nexpect PAUSED\n",
         3,
         {"contains 'PAUSED'", "\"QUICK RACE\""},
         {"STATE"}},
        {"driving without a race", "wait 2\ndrive\n", 3, {"no race is running"}, {"STATE"}},
        {"the pause button while paused",
         "wait 2\npress QuickRaceButton\npress PoleNoThanksButton\nwait 8\npress PauseButton\npress "
         "PauseButton\n",
         3,
         {"line 6", "ResumeButton \"RESUME\"", "MenuButton \"MENU\""},
         {"STATE"}},
        {"driving a paused race",
         "wait 2\npress QuickRaceButton\npress PoleNoThanksButton\nwait 8\npress PauseButton\ndrive\n",
         3,
         {"the race is paused"},
         {"RACE position"}},
        {"an unknown command",
         "# warm-up\nwait 2\n\nhonk twice\npress QuickRaceButton\n",
         2,
         {"line 4: unknown command 'honk'"},
         {"line 2: wait"}},
        {"a wait without seconds", "wait soon\n", 2, {"line 1: wait needs seconds"}, {}},
        {"a clock moved back", "clock -60\n", 2, {"line 1: clock needs +SECONDS"}, {}},
        {"a set without a value",
         "set AssistSlider\n",
         2,
         {"line 1: set needs a widget's name and a value"},
         {}},
        {"a slider behind the closed options", "wait 2\nset AssistSlider 0.5\n", 3,
         {"no slider or switch named 'AssistSlider'"}, {"STATE"}},
        {"a slider set to a word", "wait 2\npress OptionsButton\nset TiltSlider high\n", 3,
         {"a slider takes a number, not 'high'"}, {"STATE"}},
        {"a switch set to a number", "wait 2\npress OptionsButton\nset ConsentButton 5\n", 3,
         {"a switch takes on or off, not '5'"}, {"STATE"}},
    };
    for (const Case& c : cases) {
        const ScriptRun run = Run(Write(c.script));
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what << "\n" << run.output;
        for (const std::string& text : c.said)
            EXPECT_NE(run.output.find(text), std::string::npos) << c.what << ": missing '" << text << "' in\n"
                                                                << run.output;
        for (const std::string& text : c.notSaid)
            EXPECT_EQ(run.output.find(text), std::string::npos)
                << c.what << ": unexpected '" << text << "' in\n"
                << run.output;
    }
}

// Music and effects switched off in the options stay off when the game is started again on the same data.
TEST_F(UiScriptTest, SoundSwitchedOffInTheOptionsIsStillOffAfterARestart) {
    const ScriptRun off = Run(Script("options_sound_off.txt"));
    ASSERT_EQ(off.exitCode, 0) << off.output;
    EXPECT_EQ(off.scene, "MainMenu");
    engine::DataFolder::SetPath(data_.Path());
    EXPECT_FALSE(game::SerializationManager::ReadFileBool("music", true));
    EXPECT_FALSE(game::SerializationManager::ReadFileBool("fx", true));

    // The restart reads both as off: one press of the music button turns it back on, effects stay off.
    const ScriptRun restarted = Run(Script("options_after_restart.txt"));
    ASSERT_EQ(restarted.exitCode, 0) << restarted.output;
    EXPECT_TRUE(game::SerializationManager::ReadFileBool("music", false));
    EXPECT_FALSE(game::SerializationManager::ReadFileBool("fx", true));
}

// Sliders move and switches flip as under a finger, and the options keep what they were set to.
TEST_F(UiScriptTest, SetMovesTheOptionsSlidersAndTheirValuesAreKept) {
    const ScriptRun run = Run(
        Write("wait 2\npress OptionsButton\nset AssistSlider 0.6\nset TiltSlider 1.5\npress BackButton\n"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    engine::DataFolder::SetPath(data_.Path());
    for (const auto& [key, value] :
         {std::pair{"NewSensitivity", 0.6f}, std::pair{"NewTiltSensitivity", 1.5f}}) {
        const game::SavedObject stored = game::SerializationManager::ReadFileObject(key, game::SavedObject{});
        const float* number = std::get_if<float>(&stored);
        ASSERT_NE(number, nullptr) << key;
        EXPECT_FLOAT_EQ(*number, value) << key;
    }
}

TEST_F(UiScriptTest, ClockStepMovesTheWallClockTheGameReads) {
    // The quick-race launch stamps its analytics events with the device's clock.
    const std::int64_t before = engine::Device::Now().ToSeconds();
    const ScriptRun run =
        Run(Write("wait 1\nclock +90000\npress QuickRaceButton\npress PoleNoThanksButton\nwait 1\n"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream analytics(data_.File("analytics.jsonl"));
    std::string line;
    ASSERT_TRUE(std::getline(analytics, line)) << "no analytics event was sent";
    static const std::regex TIME(R"re("time":"([^"]+)")re");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(line, match, TIME)) << line;
    engine::DateTime stamped;
    ASSERT_TRUE(engine::DateTime::Parse(match[1].str(), stamped)) << line;
    const std::int64_t moved = stamped.ToSeconds() - before;
    EXPECT_GE(moved, 90000) << line;
    EXPECT_LT(moved, 90000 + 3600) << "the run itself takes seconds, not an hour: " << line;
}

}  // namespace
