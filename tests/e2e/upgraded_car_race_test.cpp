// A speed upgrade bought in the garage is worth having: the same race on the same seed is run quicker
// with every level, and the car's log line names the top speed it raced with.

#include <regex>
#include <string>

#include "e2e/flow_fixture.h"

namespace {

struct Timed {
    bool finished = false;
    int hundredths = 0;
    std::string output;
};

// Two laps of Harbour alone with the starting car, its speed upgraded to `level`.
Timed RaceAtSpeedLevel(int level) {
    test_support::TempFolder data;
    engine::DataFolder::SetPath(data.Path());
    game::SerializationManager::SaveFile("speedUpgrade_car_rookie", level);
    const ProcessRun process = RunProcess(
        RacerCommand(data,
                     "--headless --autoplay --race --track Harbour --race-type Circuit --opponents 0 "
                     "--laps 2 --player-car Rookie --seed 1") +
        " 2>&1");
    Timed run;
    run.output = process.output;
    static const std::regex RESULT(R"(^RESULT position=\d+ state=Complete time=(\d\d):(\d\d):(\d\d)$)",
                                   std::regex::multiline);
    std::smatch match;
    if (process.exitCode != 0 || !std::regex_search(run.output, match, RESULT)) return run;
    run.finished = true;
    run.hundredths = std::stoi(match[1]) * 6000 + std::stoi(match[2]) * 100 + std::stoi(match[3]);
    return run;
}

TEST(UpgradedCarRace, EachSpeedLevelMakesTheSameRaceQuicker) {
    const Timed base = RaceAtSpeedLevel(0);
    const Timed one = RaceAtSpeedLevel(1);
    const Timed three = RaceAtSpeedLevel(3);
    ASSERT_TRUE(base.finished && one.finished && three.finished) << base.output << one.output << three.output;
    // The Rookie's 125 points of speed race at 125 km/h; the first level's 50 points add a quarter.
    EXPECT_NE(base.output.find("top speed 125 km/h with its speed statistic"), std::string::npos) << base.output;
    EXPECT_NE(one.output.find("top speed 137 km/h with its speed statistic"), std::string::npos) << one.output;
    // A level is worth seconds over two laps, not noise.
    EXPECT_LT(one.hundredths, base.hundredths - 200);
    EXPECT_LT(three.hundredths, one.hundredths - 200);
}

}  // namespace
