// Scripted trips through the screens (--ui-script): each script presses the buttons a player would,
// by their stable names, and the run ends with the wallet and the screen reached.

#include <fstream>
#include <regex>
#include <string>

#include "e2e/script_fixture.h"
#include "engine/device.h"

namespace {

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

// Steps that cannot be carried out stop the run with 3 and say what was there instead; lines that
// cannot be read stop it with 2 before anything runs.
TEST_F(UiScriptTest, FailingStepsAndUnreadableLinesStopTheRunAndSayWhy) {
    struct Case {
        const char* what;
        std::string script;
        int exitCode;
        std::vector<std::string> said;
        std::vector<std::string> notSaid;
    };
    const Case cases[] = {
        {"a button behind the pole-position offer's backdrop",
         CONSENTED + "press QuickRaceButton\npress QuickRaceButton\n",
         3,
         {"line 5", "Visible buttons", "PoleNoThanksButton \"NO THANKS",
          "QuickRaceButton \"QUICK RACE\"  (behind a pop-up)"},
         {"STATE"}},
        {"a button under an advert",
         CONSENTED + "press QuickRaceButton\npress PoleVideoButton\nwait 0.5\npress PoleNoThanksButton\n",
         3,
         {"AdSkipButton \"SKIP\"\n", "PoleNoThanksButton \"NO THANKS, RACE!\"  (behind a pop-up)"},
         {"STATE", "AdCloseButton"}},
        {"a button of another screen",
         CONSENTED + "press PauseButton\n",
         3,
         {"'PauseButton'", "QuickRaceButton \"QUICK RACE\"\n"},
         {"STATE"}},
        {"a text that is not on screen",
         CONSENTED + "expect PAUSED\n",
         3,
         {"contains 'PAUSED'", "\"QUICK RACE\""},
         {"STATE"}},
        {"driving without a race", CONSENTED + "drive\n", 3, {"no race is running"}, {"STATE"}},
        {"the pause button while paused",
         CONSENTED + "press QuickRaceButton\npress PoleNoThanksButton\nwait 8\npress PauseButton\npress "
                     "PauseButton\n",
         3,
         {"line 8", "ResumeButton \"RESUME\"", "MenuButton \"MENU\""},
         {"STATE"}},
        {"driving a paused race",
         CONSENTED + "press QuickRaceButton\npress PoleNoThanksButton\nwait 8\npress PauseButton\ndrive\n",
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
    };
    for (const Case& c : cases) {
        // Each from a fresh start: the consent screen first.
        test_support::TempFolder folder;
        const ScriptRun run = RunIn(folder, Write(c.script), 1);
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

TEST_F(UiScriptTest, ClockStepMovesTheWallClockTheGameReads) {
    // The quick-race launch stamps its analytics events with the device's clock.
    const std::int64_t before = engine::Device::Now().ToSeconds();
    const ScriptRun run =
        Run(Write(CONSENTED + "clock +90000\npress QuickRaceButton\npress PoleNoThanksButton\nwait 1\n"));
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
