/*
 * Drives coroutines owned by a component through simulated frames and checks when each one
 * resumes. Host supplies the routines and logs their progress; StartRoutine runs one up to its
 * first wait, and later EngineLoop::Frame calls carry it on. The fixture resets the engine around
 * each test, because scene, clock and scheduler are reached through static calls. Timed waits are
 * measured in game time, so the time scale decides how many frames they take.
 */
#include "engine/routine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "allocation_counter.h"
#include "engine/component.h"
#include "engine/engine_loop.h"
#include "engine/routine_scheduler.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/time.h"

using namespace engine;

namespace {

struct Host : Component {
    std::vector<std::string> log;
    Routine WaitOneSecond() {
        log.push_back("begin");
        co_await Wait(1.0f);
        log.push_back("after 1s");
    }
    Routine Steps() {
        co_await NextFrame();
        log.push_back("next frame");
        co_await EndOfFrame();
        log.push_back("end of frame");
    }
    Routine Child() {
        log.push_back("child begin");
        co_await Wait(0.5f);
        log.push_back("child end");
    }
    Routine Parent() {
        co_await Child();
        log.push_back("parent after child");
    }
    int penalties = 0;
    // The count goes up at the start and down at the end, so zero means that every started routine
    // ran to its end.
    Routine Penalty() {
        ++penalties;
        co_await Wait(0.1f);
        --penalties;
    }
    bool flag = false;
    Routine UntilFlag() {
        co_await WaitUntil([this] { return flag; });
        log.push_back("flag seen");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        EngineLoop::Reset();
        host = &SceneManager::Active().CreateObject("Host").AddComponent<Host>();
    }
    void TearDown() override { EngineLoop::Reset(); }
    void RunSeconds(float seconds, float dt = 0.02f) {
        // The small margin keeps float rounding from adding a frame: 0.1 s at 0.02 gives five
        // frames even if the summed t lands just under 0.1.
        for (float t = 0; t < seconds - 1e-4f; t += dt) EngineLoop::Frame(dt);
    }
    Host* host = nullptr;
};

TEST_F(RoutineTest, GameTimeWaitStopsWhileTimeScaleIsZero) {
    host->StartRoutine(host->WaitOneSecond());
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin"}));
    Time::SetTimeScale(0.0f);
    RunSeconds(3.0f);
    EXPECT_EQ(host->log.size(), 1u) << "no game time passes at time scale 0";
    Time::SetTimeScale(1.0f);
    RunSeconds(0.9f);
    EXPECT_EQ(host->log.size(), 1u);
    // 45 frames have passed 0.9 s of game time; six more bring it to 1.02 s, just past the wait.
    // The 3 s at scale 0 count for nothing.
    RunSeconds(0.12f);
    EXPECT_EQ(host->log.back(), "after 1s");
}

TEST_F(RoutineTest, TinyTimeScaleNearlyFreezesTime) {
    host->StartRoutine(host->WaitOneSecond());
    Time::SetTimeScale(0.00001f);
    RunSeconds(10.0f);
    EXPECT_EQ(host->log.size(), 1u);
}

TEST_F(RoutineTest, NextFrameAndEndOfFrame) {
    host->StartRoutine(host->Steps());
    EXPECT_TRUE(host->log.empty());
    EngineLoop::Frame(0.02f);
    EXPECT_EQ(host->log, (std::vector<std::string>{"next frame", "end of frame"}));
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
    host->StartRoutine(host->Parent());
    EXPECT_EQ(host->log, (std::vector<std::string>{"child begin"}));
    RunSeconds(0.4f);
    EXPECT_EQ(host->log.size(), 1u);
    RunSeconds(0.2f);
    EXPECT_EQ(host->log, (std::vector<std::string>{"child begin", "child end", "parent after child"}));
}

TEST_F(RoutineTest, WaitUntilPolledEachFrame) {
    host->StartRoutine(host->UntilFlag());
    RunSeconds(0.1f);
    EXPECT_TRUE(host->log.empty());
    host->flag = true;
    EngineLoop::Frame(0.02f);
    EXPECT_EQ(host->log, (std::vector<std::string>{"flag seen"}));
}

TEST_F(RoutineTest, DisablingOrDestroyingTheOwnerStopsItsRoutines) {
    RoutineHandle h = host->StartRoutine(host->WaitOneSecond());
    EXPECT_TRUE(RoutineScheduler::IsRunning(h));
    // Disabling ends the routine for good: enabling again does not revive it, though 1.5 s would
    // outlast its wait.
    host->SetEnabled(false);
    host->SetEnabled(true);
    RunSeconds(1.5f);
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin"}));

    host->StartRoutine(host->Parent());
    // Parent is waiting inside Child here, so two nested frames go with the host; the host pointer
    // must not be used after the next frame.
    SceneManager::Active().Destroy(host->Object());
    RunSeconds(1.0f);  // the frame would be freed with its component; resuming it would crash
}

TEST_F(RoutineTest, DelayedCallsRunOnceAndRepeatingOnGameTime) {
    int once = 0, repeated = 0;
    host->Invoke([&] { ++once; }, 0.5f);
    host->InvokeRepeating([&] { ++repeated; }, 0.1f, 0.25f);
    RunSeconds(1.0f);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 4);  // 0.1, 0.35, 0.6, 0.85
    Time::SetTimeScale(0.0f);
    RunSeconds(1.0f);
    EXPECT_EQ(repeated, 4);
    // Repeats would fall due at 1.1, 1.35 and so on once the clock runs again; only the cancel
    // keeps the count at 4.
    host->CancelInvoke();
    Time::SetTimeScale(1.0f);
    RunSeconds(1.0f);
    EXPECT_EQ(repeated, 4);
}

// Routines started over and over, several at once (a rear-end hit each frame), take their frames from
// the blocks finished ones left: after the first round, starting and ending them allocates nothing.
TEST_F(RoutineTest, RepeatedRoutinesReuseTheirFrames) {
    if (!test_support::AllocationCounter::Available()) GTEST_SKIP() << "allocations not counted here";
    const auto round = [this] {
        // Starts are 0.02 s apart and each routine lasts 0.1 s, so about five are alive at once;
        // the 0.2 s afterwards lets the last ones finish.
        for (int i = 0; i < 10; ++i) {
            host->StartRoutine(host->Penalty());
            EngineLoop::Frame(0.02f);
        }
        RunSeconds(0.2f);
    };
    round();
    ASSERT_EQ(host->penalties, 0);
    const test_support::AllocationCounter counter;
    for (int i = 0; i < 5; ++i) round();
    EXPECT_EQ(counter.Count(), 0);
    EXPECT_EQ(host->penalties, 0);
    EXPECT_GE(RoutineFramePool::Read().carvedBytes, 5u * 64u) << "five or more at once";
}

}  // namespace
