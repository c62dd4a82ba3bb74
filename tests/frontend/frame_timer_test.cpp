#include "frontend/frame_timer.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameTimerTest, PercentilesOfFrameTimes) {
    float median = -1, p95 = -1;
    frontend::FramePercentiles({}, median, p95);
    EXPECT_EQ(median, 0.0f);
    EXPECT_EQ(p95, 0.0f);
    frontend::FramePercentiles({0.030f, 0.010f, 0.020f}, median, p95);
    EXPECT_FLOAT_EQ(median, 0.020f);
    EXPECT_FLOAT_EQ(p95, 0.030f);
    // An even count takes the mean of the middle two; one slow frame in twenty shows only in the p95.
    std::vector<float> frames(20, 0.016f);
    frames[7] = 0.018f;
    frames[19] = 0.100f;
    frontend::FramePercentiles(frames, median, p95);
    EXPECT_FLOAT_EQ(median, 0.016f);
    EXPECT_FLOAT_EQ(p95, 0.100f);
}

}  // namespace
