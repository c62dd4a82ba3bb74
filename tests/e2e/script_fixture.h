#pragma once
// Runs the built racer on a UI script (--ui-script) in a fresh data folder and reads back the RACE line
// of its `drive` and the STATE line it ends with.

#include <fstream>
#include <regex>
#include <string>

#include "e2e/flow_fixture.h"

// What every trip on a fresh data folder starts with: the consent screen, answered with its box ticked.
inline const std::string CONSENTED = "wait 1.5\npress ConsentDoneButton\nwait 1\n";

struct ScriptRun {
    int exitCode = -1;
    std::string output;  // standard output and errors together, in order
    // The RACE line a `drive` prints.
    bool raced = false;
    int position = 0;
    std::string raceState;
    int grid = 0;  // the starting slot
    // The STATE line at the end.
    bool ended = false;
    int coins = -1;
    int gas = -1;
    int level = -1;
    int px = -1;
    std::string car;
    std::string scene;
    std::string raceLine, stateLine;
};

class UiScriptTest : public ::testing::Test {
protected:
    UiScriptTest() { PastTheTutorial(data_); }

    static std::string Script(const std::string& name) { return std::string(RACER_UI_SCRIPTS) + "/" + name; }

    // A script written for one test, in the data folder.
    std::string Write(const std::string& text) {
        const std::string path = data_.File("script.txt");
        std::ofstream(path) << text;
        return path;
    }

    // `options` go on the command line before the script's.
    static ScriptRun RunIn(const test_support::TempFolder& folder, const std::string& script, int seed,
                           const std::string& options = "") {
        const ProcessRun process =
            RunProcess(RacerCommand(folder, options + " --headless --seed " + std::to_string(seed) +
                                                " --ui-script '" + script + "'") +
                       " 2>&1");
        ScriptRun run;
        run.exitCode = process.exitCode;
        run.output = process.output;
        static const std::regex RACE(R"(^RACE position=(\d+) state=(\w+) time=\S+ stars=\d+ grid=(\d+)$)",
                                     std::regex::multiline);
        static const std::regex STATE(
            R"(^STATE coins=(-?\d+) hardCoins=\d+ gas=(\d+) level=(\d+) px=(\d+) car=(\S+) scene=(\S+)$)",
            std::regex::multiline);
        std::smatch match;
        if (std::regex_search(run.output, match, RACE)) {
            run.raced = true;
            run.position = std::stoi(match[1]);
            run.raceState = match[2];
            run.grid = std::stoi(match[3]);
            run.raceLine = match[0];
        }
        if (std::regex_search(run.output, match, STATE)) {
            run.ended = true;
            run.coins = std::stoi(match[1]);
            run.gas = std::stoi(match[2]);
            run.level = std::stoi(match[3]);
            run.px = std::stoi(match[4]);
            run.car = match[5];
            run.scene = match[6];
            run.stateLine = match[0];
        }
        return run;
    }
    ScriptRun Run(const std::string& script, int seed = 1) { return RunIn(data_, script, seed); }

    test_support::TempFolder data_;
};
