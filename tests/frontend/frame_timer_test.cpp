#include "frontend/frame_timer.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameTimerTest, PercentilesOfFrameTimes) {
    const frontend::FrameStats none = frontend::FramePercentiles({});
    EXPECT_EQ(none.median, 0.0f);
    EXPECT_EQ(none.p95, 0.0f);
    EXPECT_EQ(none.p99, 0.0f);
    const frontend::FrameStats three = frontend::FramePercentiles({0.030f, 0.010f, 0.020f});
    EXPECT_FLOAT_EQ(three.median, 0.020f);
    EXPECT_FLOAT_EQ(three.p95, 0.030f);
    EXPECT_FLOAT_EQ(three.p99, 0.030f);
    // An even count takes the mean of the middle two; one slow frame in twenty shows only in the tail.
    std::vector<float> frames(20, 0.016f);
    frames[7] = 0.018f;
    frames[19] = 0.100f;
    const frontend::FrameStats twenty = frontend::FramePercentiles(frames);
    EXPECT_FLOAT_EQ(twenty.median, 0.016f);
    EXPECT_FLOAT_EQ(twenty.p95, 0.100f);
    // In two hundred frames, two slow ones move the 99th percentile (the second slowest) and leave the
    // 95th alone.
    std::vector<float> many(200, 0.010f);
    many[3] = 0.050f;
    many[150] = 0.080f;
    const frontend::FrameStats tail = frontend::FramePercentiles(many);
    EXPECT_FLOAT_EQ(tail.median, 0.010f);
    EXPECT_FLOAT_EQ(tail.p95, 0.010f);
    EXPECT_FLOAT_EQ(tail.p99, 0.050f);
}

}  // namespace
