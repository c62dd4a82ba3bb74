/*
 * Finishes stages with chosen star counts and checks what follows: payment, unlocked stages, the
 * best result, achievements and the leaderboard. Progress is read through the stages and
 * GuiManager, and reports through GameServices, so the two can be seen to differ. The tests share
 * a catalogue of four stages, in which the first unlocks the second and third. A final test reads
 * a stage from JSON and checks its defaults.
 */
#include "game/progression/stage_info.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/progression/gui_manager.h"
#include "game/progression/stars_counter.h"
#include "progression/progression_fixture.h"

using game::GuiManager;
using game::StageInfo;
using game::StarsCounter;
using platform::GameServices;

namespace {

class StageInfoTest : public testsupport::ProgressionTest {
protected:
    void SetUp() override {
        // The base setup has to run first, because it resets GuiManager and would discard a
        // catalogue installed earlier.
        ProgressionTest::SetUp();
        auto stages = MakeStages(4, 100, 50);
        // These plain pointers stay valid after the move below, since moving the list hands over
        // ownership without relocating the stages.
        stages[0]->unlockStages = {stages[1].get(), stages[2].get()};
        GuiManager::SetStages(std::move(stages));
    }
    // The reference lasts only as long as the current catalogue; setting another one replaces the
    // stages.
    const StageInfo& Stage(int i) { return *GuiManager::Stages()[static_cast<std::size_t>(i)]; }
    static int StarsSubmissions() {
        auto board = GameServices::Leaderboard("stars");
        return board ? board->submissions : 0;
    }
};

TEST_F(StageInfoTest, ZeroStarsPaysNothingButIsSubmitted) {
    Stage(0).CompleteLevel(0);
    EXPECT_EQ(GuiManager::GetCoins(), 0);
    EXPECT_EQ(GuiManager::GetPlayerPx(), 0);
    EXPECT_FALSE(Stage(1).IsUnlocked());
    EXPECT_EQ(Stage(0).GetStarAmount(), 0);
    // Checks that the leaderboard exists before it is dereferenced, and so that a result of zero
    // was still sent.
    ASSERT_TRUE(GameServices::Leaderboard("stars"));
    EXPECT_EQ(GameServices::Leaderboard("stars")->last, 0);
}

TEST_F(StageInfoTest, StarredFinishPaysUnlocksAndKeepsBest) {
    Stage(0).CompleteLevel(3);
    EXPECT_EQ(GuiManager::GetCoins(), 100);
    EXPECT_EQ(GuiManager::GetPlayerPx(), 50);
    EXPECT_TRUE(Stage(1).IsUnlocked());
    EXPECT_TRUE(Stage(2).IsUnlocked());
    EXPECT_FALSE(Stage(3).IsUnlocked());
    EXPECT_EQ(Unlocked(), std::vector<std::string>{"firstwin"});

    // Clears the services' state and their stored file, so that the achievements seen below can
    // come only from the second finish.
    GameServices::Reset();
    GameServices::ManagedInitialization();
    std::filesystem::remove(folder.File(GameServices::FILE_NAME));
    Stage(0).CompleteLevel(2);
    EXPECT_EQ(GuiManager::GetCoins(), 200);  // paid again
    // The lower result leaves the best at 3, while the leaderboard receives the 2 just earned.
    EXPECT_EQ(Stage(0).GetStarAmount(), 3);
    EXPECT_TRUE(Unlocked().empty());
    EXPECT_EQ(GameServices::Leaderboard("stars")->last, 2);  // this race's stars, not the best
}

// Two stars on the first stage are not enough, and three on another stage do not count.
TEST_F(StageInfoTest, FirstWinOnlyWhenFirstStageReachesThreeStars) {
    Stage(0).CompleteLevel(2);
    EXPECT_TRUE(Unlocked().empty());
    Stage(1).CompleteLevel(3);
    EXPECT_TRUE(Unlocked().empty());
    Stage(0).CompleteLevel(3);
    EXPECT_EQ(Unlocked(), std::vector<std::string>{"firstwin"});
}

TEST_F(StageInfoTest, LastStageReportsFirstSeasonEachTimeItsBestRises) {
    int reports = 0;
    // Count reports through the services' own record: each one is a submission the stand-in keeps.
    for (int stars : {1, 2, 2, 3}) {
        // Has to be read before the finish, which may raise the best. The best beforehand is 0, 1,
        // 2 and 2, so the results 1, 2, 2 and 3 rise three times.
        bool rises = Stage(3).GetStarAmount() < stars;
        // Removes the previous round's record, so an achievement found afterwards was reported in
        // this round.
        std::filesystem::remove(folder.File(GameServices::FILE_NAME));
        Stage(3).CompleteLevel(stars);
        auto names = Unlocked();
        bool reported = std::find(names.begin(), names.end(), "firstseason") != names.end();
        EXPECT_EQ(reported, rises) << stars;
        reports += reported;
    }
    EXPECT_EQ(reports, 3);
}

TEST_F(StageInfoTest, AllStarsNeedsEveryStar) {
    EXPECT_EQ(StarsCounter::GetTotalStarsAmount(), 12);
    for (int i = 0; i < 3; ++i) Stage(i).CompleteLevel(3);
    Stage(3).CompleteLevel(2);
    // Three full stages and one with two stars make 3 * 3 + 2 = 11 of 12, one short of the
    // achievement.
    EXPECT_EQ(StarsCounter::GetStarsAmount(), 11);
    auto names = Unlocked();
    EXPECT_EQ(std::count(names.begin(), names.end(), "allstars"), 0);
    Stage(3).CompleteLevel(3);
    EXPECT_EQ(StarsCounter::GetStarsAmount(), 12);
    names = Unlocked();
    EXPECT_EQ(std::count(names.begin(), names.end(), "allstars"), 1);
}

// The target follows the catalogue: 10 * 3 = 30. At 29 stars the achievement must still be
// missing, which a fixed target of 12 would not satisfy.
TEST_F(StageInfoTest, TenStagesNeedThirtyStarsForAllStars) {
    GuiManager::SetStages(MakeStages(10));
    for (int i = 0; i < 9; ++i) Stage(i).CompleteLevel(3);
    Stage(9).CompleteLevel(2);
    EXPECT_EQ(StarsCounter::GetStarsAmount(), 29);
    auto names = Unlocked();
    EXPECT_EQ(std::count(names.begin(), names.end(), "allstars"), 0);
    Stage(9).CompleteLevel(3);
    names = Unlocked();
    EXPECT_EQ(std::count(names.begin(), names.end(), "allstars"), 1);
}

TEST_F(StageInfoTest, SignedOutCompletionStillRecordsButReportsNothing) {
    GameServices::SignOut();
    Stage(0).CompleteLevel(3);
    // Progress is kept locally whether or not the player is signed in.
    EXPECT_EQ(Stage(0).GetStarAmount(), 3);
    EXPECT_TRUE(GameServices::Achievements().empty());
    EXPECT_FALSE(GameServices::Leaderboard("stars"));
    GameServices::ManagedInitialization();  // signing in later replays nothing
    EXPECT_TRUE(GameServices::Achievements().empty());
}

TEST_F(StageInfoTest, AssetFieldsAndDefaults) {
    // Laps is text where a number belongs, and opponents is left out; both fall back to defaults,
    // 2 and 9. "Meduim" is the spelling that the asset and the enumerator share.
    nlohmann::json asset = {{"id", "x"},         {"stageName", "Harbour Sprint"}, {"sceneName", "Harbour"},
                            {"mode", "Elimination"}, {"difficulty", "Meduim"},  {"targets", {1, 2, 3}},
                            {"checkPointTimes", {30, 25.5}}, {"unlockStages", {"y"}}, {"laps", "three"}};
    auto stage = StageInfo::FromJson(asset, "Stages/Test");
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->mode, StageInfo::Modes::Elimination);
    EXPECT_EQ(stage->difficulty, StageInfo::Difficulties::Meduim);
    EXPECT_EQ(stage->laps, 2);
    EXPECT_EQ(stage->opponents, 9);
    EXPECT_EQ(stage->checkPointTimes, (std::vector<float>{30.0f, 25.5f}));
    EXPECT_EQ(stage->modeDescriptions[4], "Every 30 seconds, a driver will be disqualified");
    // The unlocked stage is held by id here; no stage "y" has to exist for the asset to load.
    EXPECT_EQ(stage->unlockStageIds, std::vector<std::string>{"y"});
    EXPECT_STREQ(StageInfo::ModeName(StageInfo::Modes::LapKnockout), "LapKnockout");
}

}  // namespace
