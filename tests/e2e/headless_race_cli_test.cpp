// `racer --headless --race`: the command line a player or a script runs, output and exit codes.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "support/command_run.h"

namespace {

using CliRun = test_support::CommandRun;

// `prefs`, when given, is the preference store the run starts from.
CliRun Racer(const std::string& arguments, const std::string& prefs = "") {
    // A folder of its own: runs of other tests at the same time must not share it (the game locks it).
    std::string folder = ::testing::TempDir() + "racer_cli_XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr) return {};
    if (!prefs.empty()) std::ofstream(folder + "/prefs.json") << prefs;
    const std::string command =
        std::string(RACER_BINARY) + " --headless --race --data-dir " + folder + " " + arguments + " 2>&1";
    const CliRun run = test_support::RunCommand(command);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return run;
}

std::string StdoutLines(const std::string& all, const std::string& prefixToDrop) {
    std::string kept, line;
    for (char c : all) {
        if (c != '\n') {
            line += c;
            continue;
        }
        if (line.rfind(prefixToDrop, 0) != 0) kept += line + "\n";
        line.clear();
    }
    return kept;
}

TEST(HeadlessRaceCli, PrintsTheOrderAndOneResultLineTheSameForTheSameSeed) {
    const std::string args = "--track Forest --race-type Circuit --opponents 3 --laps 1 --seed 11 --autoplay";
    const CliRun first = Racer(args);
    const CliRun second = Racer(args);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const std::string a = StdoutLines(first.output, "[");  // log lines start with their level
    EXPECT_EQ(a, StdoutLines(second.output, "["));
    const std::regex result("^RESULT position=[1-4] state=(Complete|KnockedOut) time=\\d\\d:\\d\\d:\\d\\d$");
    int results = 0, racers = 0;
    std::string line;
    for (char c : a) {
        if (c != '\n') {
            line += c;
            continue;
        }
        if (line.rfind("RESULT", 0) == 0) {
            ++results;
            EXPECT_TRUE(std::regex_match(line, result)) << line;
        }
        if (std::regex_match(line, std::regex("^[1-4]\\. .*"))) ++racers;
        line.clear();
    }
    EXPECT_EQ(results, 1);
    EXPECT_EQ(racers, 4);
}

TEST(HeadlessRaceCli, FailsClearlyOnAMissingTrackOrCar) {
    const CliRun track = Racer("--track Atlantis --autoplay");
    EXPECT_NE(track.exitCode, 0);
    EXPECT_NE(track.output.find("no track scene named 'Atlantis'"), std::string::npos) << track.output;
    const CliRun car = Racer("--track Forest --player-car ../secret --autoplay");
    EXPECT_NE(car.exitCode, 0);
    EXPECT_EQ(car.output.find("RESULT"), std::string::npos) << car.output;
}

// A field may fill the grid but not overflow it: Harbour starts 32 cars, Forest 10.
TEST(HeadlessRaceCli, OpponentsBeyondTheGridAreRefusedWithTheSlotCount) {
    const CliRun harbour = Racer("--track Harbour --opponents 32 --laps 1 --autoplay");
    EXPECT_EQ(harbour.exitCode, 2) << harbour.output;
    EXPECT_NE(harbour.output.find("--opponents must be from 0 to 31, not 32"), std::string::npos)
        << harbour.output;
    EXPECT_EQ(harbour.output.find("RESULT"), std::string::npos) << harbour.output;
    const CliRun forest = Racer("--track Forest --opponents 10 --laps 1 --autoplay");
    EXPECT_EQ(forest.exitCode, 2) << forest.output;
    EXPECT_NE(forest.output.find("at most 9 on Forest, whose grid has 10 slots"), std::string::npos)
        << forest.output;
}

// With the touch zones chosen, the first track has its tutorial hints; nobody is there to answer one in a
// race from the command line, whose car drives itself, so the race runs on to its end all the same.
TEST(HeadlessRaceCli, ATouchZonesPlayersRaceOnTheFirstTrackIsNotHeldByTheTutorial) {
    const CliRun run =
        Racer("--track Harbour --race-type Circuit --opponents 1 --laps 1 --seed 2", R"({"TypeControl": 1})");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("RESULT position="), std::string::npos) << run.output;
}

// The lap report after the race: a row per lap, their sum in the "all" row, and a row per racer; the race
// itself runs as it does without the report.
TEST(HeadlessRaceCli, TheLapReportAddsUpAndLeavesTheRaceAsItWas) {
    const std::string args =
        "--track Canyon --race-type Circuit --opponents 7 --laps 2 --seed 1 --autoplay "
        "--player-car Hyper";
    const CliRun plain = Racer(args);
    const CliRun reported = Racer(args + " --lap-report");
    ASSERT_EQ(reported.exitCode, 0) << reported.output;
    const std::string out = StdoutLines(reported.output, "[");
    const std::size_t tables = out.find("\n| lap |");
    ASSERT_NE(tables, std::string::npos) << out;
    EXPECT_EQ(out.substr(0, tables), StdoutLines(plain.output, "["));

    const std::regex row(R"(^\| (\S.*?) \| (\d+) \| (\d+) \| (\d+) \| (\d+) \| (\d+) \|$)");
    std::array<long, 5> laps{}, all{};
    int lapRows = 0, racerRows = 0;
    bool racers = false;
    std::string line;
    for (char c : out.substr(tables + 1)) {
        if (c != '\n') {
            line += c;
            continue;
        }
        std::smatch m;
        if (line.rfind("| racer |", 0) == 0) racers = true;
        if (std::regex_match(line, m, row)) {
            std::array<long, 5> v{};
            for (int i = 0; i < 5; ++i) v[i] = std::stol(m[i + 2]);
            if (racers) {
                ++racerRows;
            } else if (m[1] == "all") {
                all = v;
            } else {
                ++lapRows;
                for (int i = 0; i < 5; ++i) laps[i] += v[i];
            }
        }
        line.clear();
    }
    EXPECT_EQ(lapRows, 2);
    EXPECT_EQ(laps, all);
    EXPECT_EQ(racerRows, 8);
    EXPECT_GT(all[1] + all[3], 0) << "a pack of eight touches somewhere in two laps\n" << out;
}

}  // namespace

// The player left to the car's own throttle is the first out of this elimination: the race screen words
// the failure from the translation table, as it does after the boot scene.
TEST(HeadlessRaceCli, AKnockedOutPlayersFailureIsWordedFromTheTranslationTable) {
    const CliRun run = Racer("--track Forest --race-type Elimination --opponents 3 --laps 1 --seed 2");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_NE(run.output.find("state=KnockedOut"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("File is loaded"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("no translation"), std::string::npos) << run.output;
}
