/*
 * Feeds the engine loop frames of chosen lengths and counts physics steps, to check how game time,
 * real time and fixed steps relate; the random numbers are checked beside it. Steps follow game
 * time, so the time scale and the cap on long frames change their number, while real time runs on
 * at scale 0.
 */
#include "engine/time.h"

#include <gtest/gtest.h>

#include "engine/component.h"
#include "engine/engine_loop.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"

using namespace engine;

namespace {

struct StepCounter : Component {
    int steps = 0;
    float seenDelta = 0;
    void OnPhysicsStep() override {
        ++steps;
        seenDelta = Time::DeltaTime();
    }
};

class TimeTest : public ::testing::Test {
protected:
    void SetUp() override { EngineLoop::Reset(); }
    void TearDown() override { EngineLoop::Reset(); }
};

TEST_F(TimeTest, FixedStepsFollowGameTime) {
    auto& c = SceneManager::Active().CreateObject("C").AddComponent<StepCounter>();
    for (int i = 0; i < 60; ++i) EngineLoop::Frame(1.0f / 60.0f);  // one second at 60 fps
    EXPECT_EQ(c.steps, 50);
    EXPECT_FLOAT_EQ(c.seenDelta, 0.02f);
    EXPECT_NEAR(Time::GameTime(), 1.0, 1e-5);
    EXPECT_NEAR(Time::DeltaTime(), 1.0f / 60.0f, 1e-6f) << "outside a step delta is the frame's";

    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 60; ++i) EngineLoop::Frame(1.0f / 60.0f);
    EXPECT_EQ(c.steps, 50);
    EXPECT_NEAR(Time::GameTime(), 1.0, 1e-5);
    EXPECT_NEAR(Time::RealTime(), 2.0, 1e-4);

    Time::SetTimeScale(2.0f);
    // 30 frames are half a real second, doubled by the scale to one game second: 50 more steps of
    // 0.02 s.
    for (int i = 0; i < 30; ++i) EngineLoop::Frame(1.0f / 60.0f);
    EXPECT_EQ(c.steps, 100);
}

TEST_F(TimeTest, LongFrameIsCappedAtTheMaximumDeltaTime) {
    auto& c = SceneManager::Active().CreateObject("C").AddComponent<StepCounter>();
    EngineLoop::Frame(5.0f);
    EXPECT_NEAR(Time::GameTime(), Time::MaximumDeltaTime(), 1e-5);
    // A third of a second holds 16.67 steps of 0.02 s; only whole ones run.
    EXPECT_EQ(c.steps, 16);  // a third of a second
}

TEST_F(TimeTest, SameSeedSameNumbers) {
    Random::Seed(42);
    int a[8];
    for (int& v : a) v = Random::Range(0, 1000);
    Random::Seed(42);
    for (int v : a) EXPECT_EQ(v, Random::Range(0, 1000));
    for (int i = 0; i < 1000; ++i) {
        int r = Random::Range(3, 7);
        EXPECT_GE(r, 3);
        EXPECT_LT(r, 7);
        float f = Random::Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    // An empty range gives its lower bound. For integers the upper bound is left out, for floats
    // it may occur.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

}  // namespace
