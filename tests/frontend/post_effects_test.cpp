#include "frontend/post_effects.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace frontend;

TEST(PostEffectsTest, HalfSizeTargetsCoverOddWindows) {
    EXPECT_EQ(HalfSide(1280), 640);
    EXPECT_EQ(HalfSide(721), 361);
    EXPECT_EQ(HalfSide(1), 1);
}

// The half-size streaks are made only when a corner's streak reaches the band where they begin to show.
TEST(PostEffectsTest, StreaksAreMadeOnlyWhenLongEnoughToSee) {
    const float corner = std::sqrt(640.0f * 640.0f + 360.0f * 360.0f);  // 734 px from the middle
    EXPECT_NEAR(LongestStreakPixels(0.06f, 1280, 720), 0.06f * corner, 0.01f);
    struct Case {
        float radialBlur;
        int width, height;
        bool streaks;
    } cases[] = {
        {0.015f, 1280, 720, true},                                     // top speed
        {0.0f, 1280, 720, false},                                      // standing
        {HALF_STREAKS_FROM * 0.9f / corner / 4.0f, 1280, 720, false},  // corner streak just short of the band
        {HALF_STREAKS_FROM * 1.1f / corner / 4.0f, 1280, 720, true},   // and just into it
        {HALF_STREAKS_FROM * 1.1f / corner / 4.0f, 640, 360, false},   // the same blur on a smaller window
        {10.0f, 1280, 720, true},  // far past the limit: clamped, still on
    };
    for (const Case& c : cases)
        EXPECT_EQ(NeedsHalfStreaks(BlurReach(c.radialBlur), c.width, c.height), c.streaks)
            << c.radialBlur << " at " << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(BlurReach(10.0f), 0.5f);
}

}  // namespace
