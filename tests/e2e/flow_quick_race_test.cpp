// The whole trip of a player, unattended: boot, the consent screen of a first start, menu, a quick race
// or a season stage driven by the computer, the results pop-up, and back to the menu with the reward
// saved.

#include "e2e/flow_fixture.h"
#include "game/progression/gui_manager.h"
#include "game/progression/stage_info.h"
#include "game/autopilot/screen_autopilot.h"

namespace {

int StarsForQuickRace(int position) { return position >= 1 && position <= 3 ? 4 - position : 0; }

TEST_F(FlowTest, QuickRacePaysByPositionAndSavesIt) {
    const FlowRun run = Run("--quick-race --seed 7");
    ASSERT_EQ(run.exitCode, 0) << run.output << Errors();
    ASSERT_TRUE(run.parsed) << run.output;
    EXPECT_GE(run.position, 1);
    EXPECT_LE(run.position, 8);
    EXPECT_EQ(run.state, "Complete");
    EXPECT_NE(run.time, "00:00:00");
    EXPECT_EQ(run.stars, StarsForQuickRace(run.position));
    EXPECT_EQ(run.coins, (9 - run.position) * 50);
    EXPECT_EQ(run.xp, (9 - run.position) * 20);

    EXPECT_EQ(Saved("coins", -1), run.coins);
    const int level = Saved("playerLevel", 1);
    EXPECT_EQ(game::ScreenAutopilot::TotalExperience(level, Saved("playerPx", 0)), run.xp);
    EXPECT_EQ(Saved("gasAmount", 10), 10);  // quick races cost no gas
}

// Every video on the way: the pole position (its slot is checked by the UI scripts), then both doubling
// offers twice, which pays the race's
// coins and experience three times more and leaves the results for the menu.
TEST_F(FlowTest, WatchingEveryVideoStartsFromThePoleAndPaysTheRaceFourTimesOver) {
    const FlowRun run = Run("--quick-race --watch-ads --seed 7");
    ASSERT_EQ(run.exitCode, 0) << run.output << Errors();
    ASSERT_TRUE(run.parsed) << run.output;
    ASSERT_GE(run.doubledCoins, 0) << run.line;
    EXPECT_EQ(run.coins, (9 - run.position) * 50);
    EXPECT_EQ(run.doubledCoins, 3 * run.coins) << run.line;
    EXPECT_EQ(run.doubledXp, 3 * run.xp) << run.line;
    EXPECT_EQ(Saved("coins", -1), 4 * run.coins);
}

TEST_F(FlowTest, SeasonStageRecordsItsStarsAndPaysTheStage) {
    // The fastest car, so that today's seed wins stars and the stage's pay-out is what gets checked.
    SelectCar("car_hyper");
    const FlowRun run = Run("--stage 1 --seed 1");
    ASSERT_EQ(run.exitCode, 0) << run.output << Errors();
    ASSERT_TRUE(run.parsed) << run.output;
    // Stage 1 has targets 1, 2, 3 and pays 300 coins and 60 experience for any star.
    EXPECT_EQ(run.stars, run.position <= 3 ? 4 - run.position : 0);
    EXPECT_EQ(Saved("coins", 0), run.stars > 0 ? 300 : 0);
    EXPECT_EQ(run.coins, run.stars > 0 ? 300 : 0);
    EXPECT_EQ(run.xp, run.stars > 0 ? 60 : 0);
    engine::DataFolder::SetPath(data_.Path());
    const game::StageInfo* stage = nullptr;
    for (const auto& candidate : game::GuiManager::Stages())
        if (candidate->id == "stage01") stage = candidate.get();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->GetStarAmount(), run.stars);
    EXPECT_EQ(Saved("gasAmount", 10), 9);  // played from the season screen: one gas
}

// Checkpoint stages start the starter car at the back of the grid: the first gate must be within its
// reach, on the plain track and on the mirrored one.
TEST_F(FlowTest, CheckpointStagesAreReachableFromTheBackOfTheGridInTheStarterCar) {
    // The second one by its id, as the catalogue names it.
    Unlock("stage05");
    Unlock("stage10");
    for (const char* stage : {"--stage 5 --seed 1", "--stage stage10 --seed 1"}) {
        const FlowRun run = Run(stage);
        ASSERT_EQ(run.exitCode, 0) << run.output << Errors();
        ASSERT_TRUE(run.parsed) << run.output;
        EXPECT_EQ(run.state, "Complete") << stage << ": " << run.line;
    }
}

TEST_F(FlowTest, ALockedStageCannotBeRaced) {
    const FlowRun run = Run("--stage 2 --seed 1");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_FALSE(run.parsed);
    EXPECT_NE(Errors().find("stage 'stage02' is locked"), std::string::npos) << Errors();
    EXPECT_EQ(Saved("gasAmount", 10), 10);
}

TEST_F(FlowTest, UnknownStageFailsWithAClearMessage) {
    const FlowRun run = Run("--stage 99 --seed 1");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_FALSE(run.parsed);
    EXPECT_NE(Errors().find("stage99"), std::string::npos) << Errors();
}

// A stage's screenshot is taken in the window, so without a display it is refused: it is not raced
// headless, where no picture can be taken, nor does it spend the stage's gas.
TEST_F(FlowTest, AStageScreenshotNeedsTheWindow) {
    const ProcessRun run = RunProcess("env -u DISPLAY -u WAYLAND_DISPLAY " +
                                      RacerCommand(data_, "--stage 1 --autoplay --screenshot '" +
                                                              data_.File("shot.png") + "' 2>&1"));
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("--screenshot needs a display"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("RESULT"), std::string::npos) << run.output;
    EXPECT_EQ(Saved("gasAmount", 10), 10);
}

}  // namespace
