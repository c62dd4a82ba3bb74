// The pacer is fed a fake clock: the sleeps it asks for must put frame starts on a steady 60 Hz grid
// whatever each frame cost, and a frame that overran must not make the next ones rush to catch up.

#include "frontend/frame_pacer.h"

#include <gtest/gtest.h>

namespace {

constexpr double FRAME = 1.0 / 60.0;

TEST(FramePacerTest, SleepsTheRestOfTheSlotAndKeepsTheGridWhateverTheWork) {
    frontend::FramePacer pacer(FRAME);
    double clock = 0.0;
    // The first frame's end sets the grid; every frame after starts one slot after the one before.
    const double firstSleep = pacer.SleepAfterFrame(clock);
    EXPECT_DOUBLE_EQ(firstSleep, FRAME);
    clock += firstSleep;
    const double work[] = {0.002, 0.010, 0.016, 0.0001, 0.008};
    for (int i = 0; i < 5; ++i) {
        const double start = clock;
        EXPECT_NEAR(start, (i + 1) * FRAME, 1e-9) << "frame " << i;
        clock += work[i];
        const double sleep = pacer.SleepAfterFrame(clock);
        EXPECT_NEAR(sleep, FRAME - work[i], 1e-9) << "frame " << i;
        clock += sleep;
    }
}

TEST(FramePacerTest, ASleepThatOverslepsIsTakenOffTheNextOne) {
    frontend::FramePacer pacer(FRAME);
    double clock = 1.0;
    clock += pacer.SleepAfterFrame(clock) + 0.003;  // the system woke the game 3 ms late
    clock += 0.005;
    EXPECT_NEAR(pacer.SleepAfterFrame(clock), FRAME - 0.005 - 0.003, 1e-9);
}

TEST(FramePacerTest, AFrameThatOverranStartsAFreshGridInsteadOfABurst) {
    frontend::FramePacer pacer(FRAME);
    double clock = 0.0;
    clock += pacer.SleepAfterFrame(clock);
    clock += 0.100;  // a stall of six slots
    EXPECT_EQ(pacer.SleepAfterFrame(clock), 0.0);
    // The frames after the stall are paced again at once, from where the stall ended.
    clock += 0.004;
    EXPECT_NEAR(pacer.SleepAfterFrame(clock), FRAME - 0.004, 1e-9);
}

TEST(FramePacerTest, TheDisplaysRateOrSixtyWhenItReportsNothingUsable) {
    const struct {
        int hz;
        double seconds;
    } cases[] = {{60, 1.0 / 60}, {144, 1.0 / 144}, {30, 1.0 / 30},    {0, 1.0 / 60},
                 {-1, 1.0 / 60}, {1, 1.0 / 60},    {100000, 1.0 / 60}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(frontend::DisplayFrameSeconds(c.hz), c.seconds) << c.hz;
}

}  // namespace
