// `racer --headless --race --trace FILE`: one CSV line per racer per physics step from "GO!" on, with
// positions, up vectors, speeds, wheels on the ground and states that a look at a race can trust.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The row test compares the file's first line with this text exactly, and Parse reads the same
// twelve columns by position, so a change of column has to be made in both.
const char* const HEADER = "t,racer,name,x,y,z,upx,upy,upz,speed_kmh,grounded,state";

struct TraceLine {
    double t = 0.0;
    int racer = 0;
    std::string name;
    double x = 0, y = 0, z = 0, upx = 0, upy = 0, upz = 0, speedKmH = 0;
    int grounded = 0;
    std::string state;
};

// Commas are split plainly, with no quoting: a comma inside a name would give 13 fields. An empty
// last field is dropped, so "a,b," gives two, and a row with an empty state fails Parse's count of
// 12.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
    return fields;
}

TraceLine Parse(const std::string& line) {
    const std::vector<std::string> f = Split(line);
    EXPECT_EQ(f.size(), 12u) << line;
    TraceLine l;
    // EXPECT_EQ records a failure but carries on, so this return keeps the indexing below inside
    // the vector. The caller then gets a default line, whose empty state fails its state check
    // too.
    if (f.size() != 12u) return l;
    l.t = std::stod(f[0]);
    l.racer = std::stoi(f[1]);
    l.name = f[2];
    l.x = std::stod(f[3]), l.y = std::stod(f[4]), l.z = std::stod(f[5]);
    l.upx = std::stod(f[6]), l.upy = std::stod(f[7]), l.upz = std::stod(f[8]);
    l.speedKmH = std::stod(f[9]);
    l.grounded = std::stoi(f[10]);
    l.state = f[11];
    return l;
}

class RaceTraceCli : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time apart. std::rand is never
        // seeded here, so it repeats from process to process and only separates the tests within
        // one.
        folder_ = std::filesystem::path(::testing::TempDir()) /
                  ("racer_trace_" + std::to_string(::getpid()) + "_" + std::to_string(std::rand()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        // With an error code, remove_all reports a failed cleanup through it instead of throwing
        // out of TearDown.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Runs the game through the shell and waits for it to end. Both output streams go to out.txt,
    // which each run overwrites, so Output() shows the latest run only.
    int Racer(const std::string& arguments) {
        const std::string command = std::string(RACER_BINARY) + " --headless --race --data-dir " +
                                    (folder_ / "data").string() + " " + arguments + " > " +
                                    (folder_ / "out.txt").string() + " 2>&1";
        const int status = std::system(command.c_str());
        // A run ended by a signal has no exit code; -1 keeps it from matching the 0 or 1 the tests
        // expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string Output() const {
        std::ifstream in(folder_ / "out.txt");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path folder_;
};

TEST_F(RaceTraceCli, WritesOneSaneLinePerRacerPerStepUntilEveryRacerIsDone) {
    const std::string trace = (folder_ / "race.csv").string();
    ASSERT_EQ(Racer("--track Forest --race-type Circuit --opponents 3 --laps 1 --seed 4 --autoplay --trace " +
                    trace),
              0)
        << Output();
    std::ifstream in(trace);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, HEADER);

    // A double works as the key because equal time texts parse to the same value, which groups the
    // rows of one step.
    std::map<double, std::set<int>> racersAt;  // step time -> racers written at that step
    std::map<int, std::string> names;
    std::map<int, TraceLine> last;
    int lines = 0;
    while (std::getline(in, line)) {
        const TraceLine l = Parse(line);
        ++lines;
        EXPECT_TRUE(racersAt[l.t].insert(l.racer).second) << "racer " << l.racer << " twice at " << l.t;
        // Look before indexing: names[...] would insert an empty name for a new racer and fail the
        // comparison.
        if (names.count(l.racer) != 0) {
            EXPECT_EQ(names[l.racer], l.name) << "a racer keeps its name";
        }
        names[l.racer] = l.name;
        EXPECT_NEAR(l.upx * l.upx + l.upy * l.upy + l.upz * l.upz, 1.0, 1e-3) << line;
        EXPECT_GE(l.grounded, 0);
        EXPECT_LE(l.grounded, 4);
        EXPECT_GE(l.speedKmH, 0.0);
        EXPECT_LT(l.speedKmH, 400.0) << line;
        EXPECT_GT(l.y, -1.0) << line;
        EXPECT_LT(l.y, 5.0) << line;
        EXPECT_TRUE(l.state == "running" || l.state == "finished" || l.state == "knockedout") << line;
        last[l.racer] = l;
    }
    ASSERT_EQ(names.size(), 4u) << "the player and three computer cars";
    for (int i = 0; i < 4; ++i) EXPECT_EQ(names.count(i), 1u) << "racers are numbered from 0";
    EXPECT_NE(names.begin()->second, "");
    // Every step lists every racer, and the steps are the fixed 0.02 s apart from "GO!" at 0.
    ASSERT_GT(racersAt.size(), 100u);
    EXPECT_EQ(lines, static_cast<int>(racersAt.size()) * 4);
    EXPECT_NEAR(racersAt.begin()->first, 0.0, 1e-9);
    // Starting one step before zero lets the first row pass the same gap check: 0 - (-0.02) =
    // 0.02. The tolerance accepts gaps of about 0.014 to 0.026, so a skipped step, 0.04, fails.
    double previous = -0.02;
    for (const auto& [t, racers] : racersAt) {
        EXPECT_EQ(racers.size(), 4u) << "at " << t;
        EXPECT_NEAR(t - previous, 0.02, 0.006) << "at " << t;
        previous = t;
    }
    // A one-lap race that ran to its end: the cars moved at racing speed and everybody was done.
    bool someoneRaced = false;
    for (const auto& [racer, l] : last) {
        EXPECT_NE(l.state, "running") << names[racer] << " still running in the last line";
        someoneRaced = someoneRaced || l.speedKmH > 50.0;
    }
    EXPECT_TRUE(someoneRaced);
}

TEST_F(RaceTraceCli, AFileThatCannotBeWrittenFailsTheRunWithItsName) {
    // SetUp creates only folder_, so the trace's parent folder does not exist.
    const std::string trace = (folder_ / "no_such_folder" / "race.csv").string();
    EXPECT_EQ(Racer("--track Forest --opponents 1 --laps 1 --autoplay --trace " + trace), 1);
    EXPECT_NE(Output().find("cannot write the trace '" + trace + "'"), std::string::npos) << Output();
}

}  // namespace
