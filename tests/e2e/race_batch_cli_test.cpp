// Balancing runs: many headless races in one process (--races-from, --seeds) race exactly what one
// process per race races, whatever ran before them in the process.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/command_run.h"

namespace {

using CliRun = test_support::CommandRun;

// The racer in a data folder of its own (the game locks it), English texts.
CliRun Racer(const std::string& arguments) {
    // mkdtemp overwrites the six X's in place, so the template has to be a writable string. Every
    // call gets an empty folder, so no save from one run can influence the next.
    std::string folder = ::testing::TempDir() + "racer_batch_XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr) return {};
    // LC_ALL and LC_MESSAGES outrank LANG, so both are unset for LANG to pick the language.
    // Dropping stderr keeps diagnostics out of the text the tests compare. The arguments go
    // unquoted through the shell, which splits them at spaces.
    const std::string command = "env -u LC_ALL -u LC_MESSAGES LANG=en_US.UTF-8 " + std::string(RACER_BINARY) +
                                " --headless --data-dir " + folder + " " + arguments + " 2>/dev/null";
    const CliRun run = test_support::RunCommand(command);
    std::error_code ignored;
    // The error_code overload keeps a failed clean-up from throwing and losing the run's result.
    std::filesystem::remove_all(folder, ignored);
    return run;
}

// A race list on disk for as long as the object lives, so it must outlive the Racer call that
// reads it.
class RaceList {
public:
    explicit RaceList(const std::vector<std::string>& lines) {
        // The process id keeps test processes running side by side apart, and the counter keeps
        // lists within one process apart.
        path_ = ::testing::TempDir() + "racer_batch_list_" + std::to_string(::getpid()) + "_" +
                std::to_string(next_++) + ".txt";
        // The stream closes when the constructor returns, so the lines are on disk before a batch
        // opens the file.
        std::ofstream file(path_);
        for (const std::string& line : lines) file << line << "\n";
    }
    ~RaceList() { std::filesystem::remove(path_); }
    const std::string& Path() const { return path_; }

private:
    static inline int next_ = 0;
    std::string path_;
};

// Short races of every kind the file can hold: two modes that knock cars out, another car, a season
// stage (which sets the rivals' pace in the save), and the first race again at the end, after all of
// them have left their marks on the process.
const std::vector<std::string> RACES = {
    "--race --autoplay --track Forest --race-type Circuit --opponents 3 --laps 1 --seed 11",
    "--race --autoplay --track Canyon --race-type Elimination --opponents 3 --laps 1 --seed 2",
    "--race --autoplay --track Airfield --race-type LapKnockout --opponents 3 --laps 2 --seed 5",
    "# a comment, and a blank line after it",
    "",
    "--race --autoplay --track Harbour --race-type SpeedTrap --opponents 2 --laps 1 --seed 7 --player-car GT",
    "--race --autoplay --stage 2 --seed 3",
    "--race --autoplay --track Forest --race-type Circuit --opponents 3 --laps 1 --seed 11",
};

TEST(RaceBatchCli, EachRaceOfAFileIsTheRaceItsOwnProcessRaces) {
    std::string separate;
    for (const std::string& race : RACES) {
        // A comment or blank line has no process of its own to compare with; the batch still gets
        // both and must print nothing for them.
        if (race.empty() || race[0] == '#') continue;
        const CliRun single = Racer(race);
        ASSERT_EQ(single.exitCode, 0) << race << "\n" << single.output;
        separate += single.output;
    }
    const RaceList list(RACES);
    const CliRun batch = Racer("--races-from " + list.Path());
    ASSERT_EQ(batch.exitCode, 0) << batch.output;
    // Comparing the whole text checks the order of the races as well as their results. The first
    // and last races are the same line, so state left behind by those in between would show up as
    // a difference.
    EXPECT_EQ(batch.output, separate);
}

TEST(RaceBatchCli, ASeedRangeRacesTheCommandLinesRaceOnceForEachSeed) {
    const std::string race =
        "--race --autoplay --track Canyon --race-type Checkpoints --opponents 3 --laps 1";
    std::string separate;
    // Both ends of the range count: 4-6 stands for seeds 4, 5 and 6.
    for (int seed = 4; seed <= 6; ++seed) separate += Racer(race + " --seed " + std::to_string(seed)).output;
    const CliRun batch = Racer(race + " --seeds 4-6");
    ASSERT_EQ(batch.exitCode, 0) << batch.output;
    EXPECT_EQ(batch.output, separate);
    // Two empty outputs would also be equal, so this makes sure the separate runs really raced.
    EXPECT_NE(separate.find("seed 6, autoplay"), std::string::npos) << separate;
}

TEST(RaceBatchCli, ARaceThatFailsIsReportedAndTheOthersStillRace) {
    const RaceList list({"--race --autoplay --track Forest --opponents 3 --laps 1 --seed 1",
                         "--race --autoplay --track Forest --opponents 3 --laps 1 --seed 1 --player-car Tank",
                         "--race --autoplay --track Forest --opponents 3 --laps 1 --seed 2"});
    const CliRun batch = Racer("--races-from " + list.Path());
    // One failed race is enough to make the exit code 1, even though the other two finish.
    EXPECT_EQ(batch.exitCode, 1);
    std::size_t results = 0;
    for (std::size_t at = batch.output.find("RESULT "); at != std::string::npos;
         at = batch.output.find("RESULT ", at + 1))
        ++results;
    EXPECT_EQ(results, 2u) << batch.output;
    // Seed 2 is on the line after the failing one, so finding it shows that the batch carried on.
    EXPECT_NE(batch.output.find("seed 2, autoplay"), std::string::npos) << batch.output;
}

TEST(RaceBatchCli, ALineThatIsNoRaceStopsTheBatchBeforeAnyRace) {
    struct Case {
        std::string line;
        int code;
    };
    const Case cases[] = {
        {"--race --autoplay --track Forest --laps 0", 2},
        {"--race --autoplay --track Forest --turbo", 2},
        {"--race --autoplay --data-dir /tmp", 2},
        {"--race --autoplay --seeds 1-3", 2},
        {"--autoplay --track Forest", 2},  // not a race
        {"--race --screenshot shot.png", 2},
    };
    for (const Case& c : cases) {
        // The valid race comes first, so a batch that checked lines only as it reached them would
        // print a RESULT before meeting the bad one.
        const RaceList list({"--race --autoplay --track Forest --opponents 3 --laps 1 --seed 1", c.line});
        const CliRun batch = Racer("--races-from " + list.Path());
        EXPECT_EQ(batch.exitCode, c.code) << c.line;
        EXPECT_EQ(batch.output.find("RESULT "), std::string::npos) << c.line << "\n" << batch.output;
    }
    // A list that cannot be opened ends with the same code as a bad line.
    EXPECT_EQ(Racer("--races-from /nonexistent/races.txt").exitCode, 2);
}

}  // namespace
