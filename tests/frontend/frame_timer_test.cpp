#include "frontend/frame_timer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// `count` frames of `base` seconds with the slow ones put in at the given places.
std::vector<float> Frames(std::size_t count, float base, std::vector<std::pair<std::size_t, float>> slow) {
    std::vector<float> frames(count, base);
    for (auto [at, seconds] : slow) frames[at] = seconds;
    return frames;
}

TEST(FrameTimerTest, PercentilesOfFrameTimes) {
    const struct {
        const char* what;
        std::vector<float> frames;
        frontend::FrameStats expected;
    } cases[] = {
        {"none", {}, {0.0f, 0.0f, 0.0f}},
        {"three, unsorted", {0.030f, 0.010f, 0.020f}, {0.020f, 0.030f, 0.030f}},
        // An even count takes the mean of the middle two; one slow frame in twenty shows only in the tail.
        {"one slow in twenty", Frames(20, 0.016f, {{7, 0.018f}, {19, 0.100f}}), {0.016f, 0.100f, 0.100f}},
        // Two slow frames in two hundred move the 99th percentile (the second slowest), not the 95th.
        {"two slow in two hundred",
         Frames(200, 0.010f, {{3, 0.050f}, {150, 0.080f}}),
         {0.010f, 0.010f, 0.050f}},
    };
    for (const auto& c : cases) {
        const frontend::FrameStats s = frontend::FramePercentiles(c.frames);
        EXPECT_FLOAT_EQ(s.median, c.expected.median) << c.what;
        EXPECT_FLOAT_EQ(s.p95, c.expected.p95) << c.what;
        EXPECT_FLOAT_EQ(s.p99, c.expected.p99) << c.what;
    }
}

}  // namespace
