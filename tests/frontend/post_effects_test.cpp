#include "frontend/post_effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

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

// Pixels outside the band's box are drawn as the streaks alone, so every pixel whose streak is shorter
// than the band's end must be inside it, or a seam shows. Checked pixel by pixel against the composite's
// formula for streak lengths from a faint blur to the longest.
TEST(PostEffectsTest, PixelsOutsideTheBandBoxShowOnlyStreaks) {
    struct Window {
        int width, height;
    } windows[] = {{1280, 720}, {641, 359}, {64, 48}};
    for (const Window w : windows) {
        for (const float reach : {0.006f, 0.02f, 0.06f, 0.2f, BlurReach(10.0f)}) {
            const PixelBox band = BandBox(reach, w.width, w.height);
            const auto inside = [](const PixelBox& b, int x, int y) {
                return x >= b.x && x < b.x + b.width && y >= b.y && y < b.y + b.height;
            };
            int wrong = 0;
            for (int y = 0; y < w.height; ++y)
                for (int x = 0; x < w.width; ++x) {
                    const float dx = (0.5f - (x + 0.5f) / w.width) * w.width;
                    const float dy = (0.5f - (y + 0.5f) / w.height) * w.height;
                    const float streak = std::hypot(dx, dy) * reach;
                    if (!inside(band, x, y) && streak < HALF_STREAKS_FULL) ++wrong;
                }
            EXPECT_EQ(wrong, 0) << "reach " << reach << " on " << w.width << "x" << w.height;
        }
    }
}

// The strips round a box cover the rest of the outer box once each: no pixel drawn twice or left out.
TEST(PostEffectsTest, StripsRoundABoxTileTheRest) {
    const PixelBox outer{0, 0, 40, 30};
    for (const PixelBox inner : {PixelBox{10, 5, 20, 12}, PixelBox{0, 0, 40, 30}, PixelBox{20, 15, 0, 0},
                                 PixelBox{0, 7, 40, 3}}) {
        std::vector<int> covered(40 * 30, 0);
        const auto paint = [&covered](const PixelBox& b) {
            for (int y = b.y; y < b.y + b.height; ++y)
                for (int x = b.x; x < b.x + b.width; ++x) ++covered[y * 40 + x];
        };
        paint(inner);
        for (const PixelBox& strip : AroundBox(inner, outer)) {
            EXPECT_GE(strip.width, 0);
            EXPECT_GE(strip.height, 0);
            paint(strip);
        }
        EXPECT_EQ(std::count(covered.begin(), covered.end(), 1), 40 * 30)
            << inner.x << "," << inner.y << " " << inner.width << "x" << inner.height;
    }
}

}  // namespace
