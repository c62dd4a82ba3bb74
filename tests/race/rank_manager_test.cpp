/*
 * Puts two to four cars on a small test track and checks the order the rank manager gives them.
 * Once the grid stands, the cars' trackers are switched off, so the tests set completions and
 * speed records by hand, then have the manager sort and write each car's rank into its Statistics.
 * The grid has to be set up before anything is ranked.
 */
#include "game/race/rank_manager.h"

#include <gtest/gtest.h>

#include "engine/scene_manager.h"
#include "game/race/progress_tracker.h"
#include "game/race/statistics.h"
#include "race/mini_race.h"
#include "race/race_fixture.h"

namespace {

using game::RaceType;
using game::RankManager;
using game::Statistics;
using racetest::MiniRace;

class RankManagerTest : public racetest::RaceWorld {
protected:
    MiniRace mini;
    std::vector<Statistics*> racers;

    // Call it once per test: racers is appended to and not cleared. Racer 0 is the one added with
    // the flag that the statistics tests give their player.
    void Grid(RaceType type, int count) {
        mini.Load(type, 3);
        for (int i = 0; i < count; ++i) racers.push_back(&mini.AddRacer("Racer" + std::to_string(i), i == 0));
        MiniRace::Frames(1);
        RankManager::instance->RefreshRacerCount();
        // The trackers would move the completions; these tests set them by hand.
        for (Statistics* s : racers) s->GetComponent<game::ProgressTracker>()->SetEnabled(false);
    }
    void Completion(int racer, float value) {
        racers[static_cast<std::size_t>(racer)]->GetComponent<game::ProgressTracker>()->raceCompletion =
            value;
    }
    // The sort comes first, since SetCarRank writes out the order the sort has just settled.
    void Rank() {
        RankManager::instance->SortRacers();
        RankManager::instance->SetCarRank();
    }
    int RankOf(int racer) const { return racers[static_cast<std::size_t>(racer)]->rank; }
};

TEST_F(RankManagerTest, OrdersByCompletionAndKeepsTheOrderOfEqualRacers) {
    Grid(RaceType::Circuit, 4);
    EXPECT_EQ(RankManager::instance->totalRacers, 4);
    EXPECT_EQ(RankManager::instance->currentRacers, 4);
    EXPECT_EQ(RankManager::instance->racerRanks.size(), 4u);  // trimmed from 100 records
    const float first[] = {10.0f, 30.0f, 20.0f, 5.0f};
    for (int i = 0; i < 4; ++i) Completion(i, first[i]);
    Rank();
    EXPECT_EQ(RankOf(1), 1);
    EXPECT_EQ(RankOf(2), 2);
    EXPECT_EQ(RankOf(0), 3);
    EXPECT_EQ(RankOf(3), 4);
    // Racers 0 and 2 draw level: each keeps its place, many frames over.
    Completion(0, 20.0f);
    // Repeated because a sort that does not keep equal entries in place could get the pair at 20
    // right once and swap it in a later round.
    for (int frame = 0; frame < 5; ++frame) Rank();
    EXPECT_EQ(RankOf(2), 2);
    EXPECT_EQ(RankOf(0), 3);
    // And the other way round once 0 was ahead.
    Completion(0, 25.0f);
    Rank();
    Completion(0, 20.0f);
    for (int frame = 0; frame < 5; ++frame) Rank();
    EXPECT_EQ(RankOf(0), 2);
    EXPECT_EQ(RankOf(2), 3);
}

TEST_F(RankManagerTest, FinishedRacersStayAheadInTheOrderTheyFinished) {
    Grid(RaceType::Circuit, 3);
    Completion(0, 60.0f);
    Completion(1, 99.99f);
    Completion(2, 40.0f);
    Rank();
    ASSERT_EQ(RankOf(1), 1);
    Completion(1, 100.0f);  // 1 finishes first
    Rank();
    Completion(2, 100.0f);  // then 2, though 0 was ahead of it a moment ago
    Rank();
    Completion(0, 99.99f);
    // Racers 1 and 2 now tie at 100, so their order rests on who got there first. Racer 0 is as
    // close as it can come without finishing and must still be third.
    for (int frame = 0; frame < 3; ++frame) Rank();
    EXPECT_EQ(RankOf(1), 1);
    EXPECT_EQ(RankOf(2), 2);
    EXPECT_EQ(RankOf(0), 3);
}

TEST_F(RankManagerTest, SpeedTrapRaceRanksBySpeedRecord) {
    Grid(RaceType::SpeedTrap, 3);
    // The completions run against the speeds: by completion the order would be 0, 1, 2, by speed
    // record it is 1, 2, 0, so ranking by the wrong value fails for all three.
    Completion(0, 90.0f);
    Completion(1, 50.0f);
    Completion(2, 10.0f);
    racers[0]->speedRecord = 100.0f;
    racers[1]->speedRecord = 300.0f;
    racers[2]->speedRecord = 200.0f;
    Rank();
    EXPECT_EQ(RankOf(1), 1);
    EXPECT_EQ(RankOf(2), 2);
    EXPECT_EQ(RankOf(0), 3);
}

TEST_F(RankManagerTest, KnockedOutRacerLeavesTheOrderAndTheLastPlaceIsTheLastRunning) {
    Grid(RaceType::Circuit, 4);
    const float values[] = {40.0f, 30.0f, 20.0f, 10.0f};
    for (int i = 0; i < 4; ++i) Completion(i, values[i]);
    Rank();
    ASSERT_EQ(mini.race->GetLastPlace(), racers[3]);
    mini.race->KnockoutRacer(*racers[3]);
    EXPECT_EQ(RankManager::instance->currentRacers, 3);
    Rank();
    EXPECT_EQ(mini.race->GetLastPlace(), racers[2]);
    // Even when the one knocked out held a better completion than a running racer.
    Completion(1, 5.0f);
    // By completion alone the order is 0, 2, 3, 1, and the third of it, for three cars still
    // running, would be the knocked-out racer 3.
    Rank();
    EXPECT_EQ(mini.race->GetLastPlace(), racers[1]);
}

TEST_F(RankManagerTest, PositionsAreWrittenEveryHalfSecond) {
    Grid(RaceType::Circuit, 2);
    Completion(0, 10.0f);
    Completion(1, 20.0f);
    MiniRace::Frames(10);  // 0.2 s: the first count at 0.1 s
    EXPECT_EQ(RankOf(1), 1);
    Completion(0, 30.0f);
    MiniRace::Frames(10);  // 0.4 s: not yet
    EXPECT_EQ(RankOf(0), 2);
    // 35 frames of 0.02 s have now run since the completions were first set, 0.7 s, which takes in
    // the second count half a second after the one at 0.1 s.
    MiniRace::Frames(15);  // past 0.6 s
    EXPECT_EQ(RankOf(0), 1);
}

}  // namespace
