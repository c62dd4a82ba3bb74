// Timed scene hooks: raised `time` seconds after their moment or after each cast, held by a pause.

#include "game/race/time_event.h"

#include <gtest/gtest.h>

#include "engine/engine_loop.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "race/race_fixture.h"

namespace {

using game::TimeEvent;

class TimeEventTest : public racetest::RaceWorld {
protected:
    void SetUp() override {
        racetest::RaceWorld::SetUp();
        engine::SceneManager::Register("Race", [](engine::Scene&) {});
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Race"));
    }
    // The time is set after the component is added, so it has to be read when the wait begins and
    // not on creation.
    TimeEvent& Event(float seconds) {
        auto& e = engine::SceneManager::Active().CreateObject("Timer").AddComponent<TimeEvent>();
        e.time = seconds;
        e.OnTimeEnd.Add(this, [this] { ++raised; });
        return e;
    }
    // A frame is 0.1 s here, so nine frames are 0.9 s.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::EngineLoop::Frame(0.1f);
    }
    int raised = 0;
};

TEST_F(TimeEventTest, RaisedTheSetTimeAfterItStartsAndAfterEachCast) {
    TimeEvent& e = Event(1.0f);
    Frames(9);
    EXPECT_EQ(raised, 0);
    // Twelve frames in all, 1.2 s, leave some slack past the 1 s wait for the frame in which it
    // starts.
    Frames(3);
    EXPECT_EQ(raised, 1);
    e.CastTimeEvent();
    Frames(12);
    EXPECT_EQ(raised, 2);
}

TEST_F(TimeEventTest, APauseHoldsTheWait) {
    Event(0.5f);
    engine::Time::SetTimeScale(0.0f);
    // At normal speed these 2 s would cover the 0.5 s wait four times over.
    Frames(20);
    EXPECT_EQ(raised, 0);
    engine::Time::SetTimeScale(1.0f);
    // 0.7 s of running time is enough for the whole wait.
    Frames(7);
    EXPECT_EQ(raised, 1);
}

}  // namespace
