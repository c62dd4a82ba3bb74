#include "game/race/statistics.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/scene_manager.h"
#include "game/race/checkpoint.h"
#include "game/race/race_manager.h"
#include "game/ui/race_ui.h"
#include "race/mini_race.h"
#include "race/race_fixture.h"

namespace {

using game::RaceType;
using racetest::MiniRace;

class StatisticsTest : public racetest::RaceWorld {
protected:
    MiniRace mini;
};

TEST_F(StatisticsTest, FinishLineBeforeTheLastNodeCountsNoLap) {
    mini.Load(RaceType::Circuit, 3);
    game::Statistics& racer = mini.AddRacer("Player", true);
    MiniRace::Frames(2);
    ASSERT_EQ(racer.lap, 1);
    ASSERT_EQ(racer.path.size(), static_cast<std::size_t>(MiniRace::NODES));

    // Both ends of the range are included, so this passes nodes 0 to NODES - 2 and leaves just the
    // last one open.
    mini.PassNodes(racer, 0, MiniRace::NODES - 2);  // every node but the last
    EXPECT_FALSE(racer.passedAllNodes);
    mini.CrossFinish(racer);
    EXPECT_EQ(racer.lap, 1);

    mini.PassNodes(racer, MiniRace::NODES - 1, MiniRace::NODES - 1);
    EXPECT_TRUE(racer.passedAllNodes);
    mini.CrossFinish(racer);
    EXPECT_EQ(racer.lap, 2);
    // Entering the trigger again (a car rocking on the line) counts nothing more: the flags were cleared.
    mini.CrossFinish(racer);
    mini.CrossFinish(racer);
    EXPECT_EQ(racer.lap, 2);
    // Crossing the line clears the passed flags but leaves this pointer set, so a car that has
    // only just begun a lap still has a node to be put back to. It trails the last node passed by
    // one here.
    EXPECT_EQ(racer.lastPassedNode, mini.nodes[MiniRace::NODES - 2]);
}

TEST_F(StatisticsTest, ThreeLapRaceShowsFinalLapAtThreeAndFinishesAtFour) {
    engine::Prefs::SetInt("Laps", 3);  // a circuit race takes its laps from the race preferences
    mini.Load(RaceType::Circuit, 3);
    game::Statistics& racer = mini.AddRacer("Player", true);
    MiniRace::Frames(2);
    mini.race->raceStarted = true;
    for (int lap = 1; lap <= 3; ++lap) {
        mini.PassNodes(racer, 0, MiniRace::NODES - 1);
        mini.CrossFinish(racer);
        if (lap == 2) {
            EXPECT_EQ(racer.lap, 3);
            // This lap was also a new best: its message comes first, then the final lap's.
            int frames = 0;
            while (game::RaceUI::instance->raceInfoText != "Final Lap!" && frames++ < 3 * 50)
                MiniRace::Frames(1);
            EXPECT_EQ(game::RaceUI::instance->raceInfoText, "Final Lap!");
            EXPECT_FALSE(racer.finishedRace);
        }
    }
    EXPECT_EQ(racer.lap, 4);
    EXPECT_TRUE(racer.finishedRace);
    EXPECT_TRUE(mini.race->raceCompleted);  // the player's finish ended the race
    // The best lap went to the preference store under the scene's name.
    EXPECT_TRUE(engine::Prefs::HasKey("BestTimeFloatMini"));
    EXPECT_TRUE(engine::Prefs::HasKey("BestTimeMini"));
}

TEST_F(StatisticsTest, TimedCheckpointAddsItsTimeOncePerLapAndTheCountdownKnocksOut) {
    mini.Load(RaceType::Checkpoints, 3);
    engine::Scene& scene = engine::SceneManager::Active();
    engine::SceneObject* container = nullptr;
    {
        engine::Scene::Batch batch(scene);
        container = &scene.CreateObject("Checkpoints");
        engine::SceneObject& gate = scene.CreateObject("Checkpoint(TimeCheckpoint)_0", container);
        gate.AddComponent<engine::BoxCollider>().SetTrigger(true);
        gate.AddComponent<game::Checkpoint>().timeToAdd = 4.0f;
        mini.race->checkpointContainer = container;
    }
    LoadTranslations(game::SentencesReader::DEFAULT_LANGUAGE);
    game::Statistics& racer = mini.AddRacer("Player", true);
    mini.race->playerClone = &racer.Object();
    MiniRace::Frames(2);
    ASSERT_EQ(racer.checkpoints.size(), 1u);
    EXPECT_FLOAT_EQ(racer.lapTimeCounter, 10.0f);  // the starting time of a checkpoint race

    auto& gate = *container->Children()[0]->GetComponent<engine::BoxCollider>();
    racer.OnTriggerEnter(gate);
    racer.OnTriggerEnter(gate);
    EXPECT_EQ(racer.checkpoint, 1);
    EXPECT_FLOAT_EQ(racer.lapTimeCounter, 14.0f);
    // The gate's own read-out says what it added, and no race message repeats it.
    EXPECT_EQ(game::RaceUI::instance->gateText, "+ 00:04:00");
    EXPECT_EQ(game::RaceUI::instance->raceInfoText, "");

    mini.race->raceStarted = true;
    MiniRace::Frames(14 * 50 + 5);
    EXPECT_TRUE(racer.knockedOut);
    EXPECT_EQ(game::RaceUI::instance->failTitle, "TIMED OUT");
    EXPECT_EQ(mini.race->_raceState, game::RaceState::KnockedOut);
}

TEST_F(StatisticsTest, OverturnedRacerIsRespawnedAtItsLastNodeAfterTwoSeconds) {
    mini.Load(RaceType::Circuit, 3);
    game::Statistics& racer = mini.AddRacer("Player", true, 3);
    MiniRace::Frames(2);
    mini.race->raceStarted = true;
    mini.PassNodes(racer, 0, 3);
    const engine::Vector3 lying = racer.GetTransform().Position();
    racer.GetTransform().localRotation = engine::Quaternion::Euler(0.0f, 0.0f, 180.0f);  // on its roof
    MiniRace::Frames(90);                                                                // 1.8 s: not yet
    EXPECT_NEAR(engine::Vector3::Distance(racer.GetTransform().Position(), lying), 0.0f, 1e-4f);
    ASSERT_NE(racer.lastPassedNode, nullptr);
    const engine::Vector3 node = racer.lastPassedNode->GetTransform().Position();
    // With these the car has lain on its roof for 110 frames, 2.2 s, so the two-second wait has
    // run out.
    MiniRace::Frames(20);
    // The car is set down one unit above the node, not on it.
    EXPECT_NEAR(engine::Vector3::Distance(racer.GetTransform().Position(), node + engine::Vector3{0, 1, 0}),
                0.0f, 1e-3f);
    const float roll = racer.GetTransform().EulerAngles().z;
    // Angles come back between 0 and 360, so a tiny tilt to one side reads as 0.5 and to the other
    // as 359.5. Both count as upright.
    EXPECT_TRUE(roll < 1.0f || roll > 359.0f) << roll;  // upright again, facing along the path
    // Back at zero, so that the next time it overturns the car again gets the whole wait.
    EXPECT_FLOAT_EQ(racer.reviveTimer, 0.0f);
}

}  // namespace

namespace {

TEST_F(StatisticsTest, LapKnockoutDropsOneRacerPerLapEvenWhenTwoCrossTogether) {
    mini.Load(RaceType::LapKnockout, 3, [](game::RaceManager& race) { race.totalRacers = 4; });
    game::Statistics& a = mini.AddRacer("A", false);
    game::Statistics& b = mini.AddRacer("B", false);
    game::Statistics& c = mini.AddRacer("C", false);
    game::Statistics& d = mini.AddRacer("D", false);
    MiniRace::Frames(1);
    mini.race->raceStarted = true;
    game::RankManager::instance->RefreshRacerCount();
    const float completion[] = {30.0f, 20.0f, 19.0f, 5.0f};
    game::Statistics* racers[] = {&a, &b, &c, &d};
    for (int i = 0; i < 4; ++i) {
        // With its tracker running, a car's completion would be worked out from its position and
        // the values set here would be lost.
        racers[i]->GetComponent<game::ProgressTracker>()->SetEnabled(false);
        racers[i]->GetComponent<game::ProgressTracker>()->raceCompletion = completion[i];
    }
    game::RankManager::instance->SortRacers();
    game::RankManager::instance->SetCarRank();
    ASSERT_EQ(c.rank, 3);
    // C, second to last, completes lap 1: D is out.
    c.passedAllNodes = true;
    // The ranks are A, B, C, D. C is third of four, so its crossing leaves only D still on the
    // lap, and D is dropped.
    mini.CrossFinish(c);
    EXPECT_TRUE(d.knockedOut);
    EXPECT_EQ(game::RankManager::instance->currentRacers, 3);
    // B, level with C and now second to last of three, completes lap 1 a moment later: lap 1 has had its
    // knock-out, so C stays in.
    game::RankManager::instance->SortRacers();
    b.passedAllNodes = true;
    // Of the three left, B is second to last, so its crossing would drop C by the same rule. What
    // prevents it is that lapKnockouts already stands at 1 for this lap.
    mini.CrossFinish(b);
    EXPECT_FALSE(c.knockedOut);
    EXPECT_FALSE(b.knockedOut);
    EXPECT_EQ(mini.race->lapKnockouts, 1);
}

TEST_F(StatisticsTest, CarThatFellThroughTheWorldComesBackAtOnce) {
    mini.Load(RaceType::Circuit, 3);
    game::Statistics& racer = mini.AddRacer("Player", true, 3);
    MiniRace::Frames(2);
    mini.race->raceStarted = true;
    mini.PassNodes(racer, 0, 3);
    ASSERT_NE(racer.lastPassedNode, nullptr);
    const engine::Vector3 node = racer.lastPassedNode->GetTransform().Position();
    racer.GetTransform().localPosition = node + engine::Vector3{0.0f, -30.0f, 0.0f};
    // Two frames are 0.04 s, far below the two seconds an overturned car waits, so a fall must be
    // noticed by its own test and not by that timer.
    MiniRace::Frames(2);
    EXPECT_NEAR(racer.GetTransform().Position().y, node.y + 1.0f, 1e-3f);
}

}  // namespace

namespace {

// Laps of 2 s and then 1.5 s, the player's, in a race whose lap timer counts as the mode has it.
struct BestLapCase {
    RaceType type;
    const char* name;
};

class BestLapTest : public racetest::RaceWorld, public ::testing::WithParamInterface<BestLapCase> {
protected:
    game::Statistics& Start() {
        engine::Prefs::SetInt("Laps", 5);
        mini.Load(GetParam().type, 5);
        game::Statistics& racer = mini.AddRacer("Player", true);
        MiniRace::Frames(2);
        mini.race->raceStarted = true;
        return racer;
    }
    // Drives a lap of about `seconds`; returns how long it took by the race's total time.
    float Lap(game::Statistics& racer, float seconds) {
        MiniRace::Frames(static_cast<int>(seconds / 0.02f + 0.5f));
        mini.PassNodes(racer, 0, MiniRace::NODES - 1);
        mini.CrossFinish(racer);
        const float lap = racer.totalTimeCounter - lastCrossing_;
        lastCrossing_ = racer.totalTimeCounter;
        MiniRace::Frames(1);  // the frame that keeps a new best lap
        return lap;
    }
    MiniRace mini;

private:
    float lastCrossing_ = 0.0f;
};

// Count-down modes showed the time left as the lap time and stored it, down to negative seconds.
TEST_P(BestLapTest, TheBestLapIsTheShortestLapAndIsStoredWhenItsLapEnds) {
    game::Statistics& racer = Start();
    const float first = Lap(racer, 2.0f);
    EXPECT_NEAR(racer.bestLapCounter, first, 1e-3f);
    ASSERT_TRUE(engine::Prefs::HasKey("BestTimeFloatMini")) << "kept at once, not at the finish";
    EXPECT_NEAR(engine::Prefs::GetFloat("BestTimeFloatMini"), first, 1e-3f);
    const float second = Lap(racer, 1.5f);
    Lap(racer, 3.0f);
    ASSERT_LT(second, first);
    EXPECT_FALSE(racer.finishedRace);
    EXPECT_NEAR(racer.bestLapCounter, second, 1e-3f);
    EXPECT_NEAR(engine::Prefs::GetFloat("BestTimeFloatMini"), second, 1e-3f);
    EXPECT_EQ(engine::Prefs::GetString("BestTimeMini"), game::RaceManager::FormatTime(second));
}

INSTANTIATE_TEST_SUITE_P(Modes, BestLapTest,
                         ::testing::Values(BestLapCase{RaceType::Circuit, "Circuit"},
                                           BestLapCase{RaceType::Elimination, "Elimination"},
                                           BestLapCase{RaceType::Checkpoints, "Checkpoints"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatisticsTest, AStoredBestLapThatIsNoTimeIsLoggedAndTheNextLapReplacesIt) {
    for (float stored : {-77.3f, 0.0f}) {
        SCOPED_TRACE(stored);
        engine::Prefs::SetFloat("BestTimeFloatMini", stored);
        engine::Prefs::SetString("BestTimeMini", "00:00:00");
        MiniRace race;
        race.Load(RaceType::Circuit, 3);
        game::Statistics& racer = race.AddRacer("Player", true);
        engine::LogCapture log;
        MiniRace::Frames(2);
        EXPECT_TRUE(log.Contains("BestTimeFloatMini"));
        race.race->raceStarted = true;
        MiniRace::Frames(100);
        race.PassNodes(racer, 0, MiniRace::NODES - 1);
        race.CrossFinish(racer);
        const float lap = racer.totalTimeCounter;
        MiniRace::Frames(1);
        ASSERT_GT(lap, 0.0f);
        EXPECT_NEAR(engine::Prefs::GetFloat("BestTimeFloatMini"), lap, 1e-3f);
        EXPECT_EQ(engine::Prefs::GetString("BestTimeMini"), game::RaceManager::FormatTime(lap));
    }
}

}  // namespace
