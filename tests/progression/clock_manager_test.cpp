// The wall-clock wait: its two text forms, one announcement per wait even across restarts of the game,
// a device clock moved back, and a stored start that cannot be read.

#include "game/progression/clock_manager.h"

#include "engine/device.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/scene_object.h"
#include "ui/ui_fixture.h"

namespace {

using game::ClockManager;

class ClockManagerTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::Device::SetClock(&clock_);
    }
    void TearDown() override {
        engine::Device::SetClock(nullptr);
        UiTest::TearDown();
    }

    // A scene with one hour-long clock, as a fresh run of the game would build it.
    ClockManager& Boot() {
        ClockManager* made = nullptr;
        Open("Clock" + std::to_string(++boots_), [&made, this](engine::Scene& scene) {
            made = &scene.CreateObject("Clock").AddComponent<ClockManager>();
            made->clockName = "TestClock";
            made->hours = 1;
            made->OnFinishWait.Add(this, [this] { ++finished_; });
            made->OnRestart.Add(this, [this] { ++restarted_; });
        });
        Frames(1);
        return *made;
    }
    void Pass(std::int64_t seconds) {
        clock_.AdvanceSeconds(seconds);
        Frames(1);
    }

    engine::FakeClock clock_{{2026, 3, 14, 9, 30, 0}};
    int boots_ = 0;
    int finished_ = 0;
    int restarted_ = 0;
};

TEST(ClockManagerForms, DisplayAndReadableFormsOfTheTimeLeft) {
    struct Case {
        std::int64_t seconds;
        const char* display;
        const char* readable;
    };
    const Case cases[] = {
        {3 * 3600 + 20 * 60 + 5, "03:20:05", "3h 20mins 5secs "},
        {59 * 60 + 59, "00:59:59", "59mins 59secs "},
        {0, "00:00:00", "0 secs"},
        {3600 + 5 * 60, "01:05:00", "1h 5mins 0 secs"},
        // Hours run on past a day in the display form; the readable form drops the days.
        {26 * 3600, "26:00:00", "2h 0 secs"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClockManager::DisplayForm(c.seconds), c.display) << c.seconds;
        EXPECT_EQ(ClockManager::ReadableForm(c.seconds), c.readable) << c.seconds;
    }
}

TEST_F(ClockManagerTest, AnHourLongWaitAnnouncesItsEndOnceAndNotAgainAfterARestart) {
    ClockManager& clock = Boot();
    clock.RestartTime();
    Frames(1);
    EXPECT_TRUE(clock.IsWorking());
    EXPECT_EQ(clock.GetCurrentTime(false), "01:00:00");

    Pass(3599);
    EXPECT_EQ(finished_, 0);
    EXPECT_EQ(clock.GetCurrentTime(false), "00:00:01");
    Pass(2);
    EXPECT_EQ(finished_, 1);
    EXPECT_FALSE(clock.IsWorking());
    Frames(10);
    EXPECT_EQ(finished_, 1) << "a finished wait is announced once";

    // The game closes and starts again later: the finished wait stays finished and quiet.
    Pass(7200);
    ClockManager& again = Boot();
    Frames(5);
    EXPECT_EQ(finished_, 1);
    EXPECT_FALSE(again.IsWorking());
    EXPECT_EQ(again.GetCurrentTime(false), "00:00:00");
}

TEST_F(ClockManagerTest, AWaitThatEndsWhileTheGameIsClosedIsAnnouncedOnTheFirstFrameBack) {
    Boot().RestartTime();
    Frames(1);
    engine::SceneManager::LoadSceneNow("Menu");  // the clock's scene is gone
    clock_.AdvanceSeconds(4000);
    Boot();
    EXPECT_EQ(finished_, 1);
}

TEST_F(ClockManagerTest, TheDeviceClockSetBackMakesTheWaitLongerThanItsDuration) {
    ClockManager& clock = Boot();
    clock.RestartTime();
    Pass(600);
    Pass(-2 * 3600);
    EXPECT_GT(clock.timeLeft, 3600);
    EXPECT_EQ(clock.GetCurrentTime(false), "02:50:00");
    EXPECT_EQ(finished_, 0);
}

TEST_F(ClockManagerTest, AFinishedWaitGoingBackToRunningRaisesOnRestart) {
    ClockManager& clock = Boot();
    clock.RestartTime();
    restarted_ = 0;
    Pass(3700);
    ASSERT_EQ(finished_, 1);
    Pass(-200);  // the device clock goes back inside the wait
    EXPECT_EQ(restarted_, 1);
    EXPECT_TRUE(clock.IsWorking());
    EXPECT_EQ(engine::Prefs::GetInt("notifiedTestClock", -1), 0);
}

// The start lives only in the preference store: deleting the preferences (the developer tools do)
// starts the running wait again from the full hour, and the wait after it is announced in its turn.
TEST_F(ClockManagerTest, DeletingThePreferencesRestartsARunningWait) {
    ClockManager& clock = Boot();
    clock.RestartTime();
    Pass(1800);
    ASSERT_EQ(clock.GetCurrentTime(false), "00:30:00");

    engine::Prefs::DeleteAll();
    Frames(1);
    EXPECT_EQ(clock.GetCurrentTime(false), "01:00:00");
    EXPECT_EQ(engine::Prefs::GetString("TestClock", ""), "2026-03-14 10:00:00");
    Pass(1800);
    EXPECT_EQ(finished_, 0) << "the hour counts from the deletion";
    Pass(1801);
    EXPECT_EQ(finished_, 1);

    // A start stored by anyone is the one the next frame measures from.
    engine::Prefs::SetString("TestClock", "2026-03-14 10:15:01");
    Frames(1);
    EXPECT_EQ(clock.GetCurrentTime(false), "00:15:00");
}

TEST_F(ClockManagerTest, TheStartIsStoredAsLocalDateTimeTextAndADamagedOneStartsTheWaitNow) {
    Boot();
    EXPECT_EQ(engine::Prefs::GetString("TestClock", ""), "2026-03-14 09:30:00")
        << "the first frame of a clock with nothing stored starts a wait";

    engine::Prefs::SetString("TestClock", "14/03/2026 9:30");
    engine::LogCapture log;
    Pass(60);
    ClockManager& again = Boot();
    EXPECT_TRUE(log.Contains("14/03/2026 9:30")) << "the unreadable text is named in the log";
    EXPECT_EQ(engine::Prefs::GetString("TestClock", ""), "2026-03-14 09:31:00");
    EXPECT_EQ(again.GetCurrentTime(false), "01:00:00");
}

}  // namespace
