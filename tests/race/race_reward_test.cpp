// What a race pays: quick races by place, stages by stars, and what each doubling video adds.

#include "game/race/race_reward.h"

#include <gtest/gtest.h>

#include "game/progression/stage_info.h"

namespace {

namespace Rewards = game::RaceRewards;

// In these rows a place costs 50 coins, from 400 for first to 50 for eighth, and px is 40 percent
// of the coins. Place 12 checks that the payment stops at 0, where the same step would give -150.
TEST(RaceReward, QuickRacesPayByPlaceAndNothingPastEighth) {
    const struct {
        int pos, coins, px;
    } cases[] = {{1, 400, 160}, {2, 350, 140}, {3, 300, 120}, {4, 250, 100},
                 {7, 100, 40},  {8, 50, 20},   {9, 0, 0},     {12, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pos);
        const game::RaceReward reward = Rewards::QuickRace(c.pos);
        EXPECT_EQ(reward.coins, c.coins);
        EXPECT_EQ(reward.px, c.px);
    }
}

// Stars decide whether the stage pays, not how much: one star and three stars both give 300 and
// 120.
TEST(RaceReward, AStagePaysItsRewardFromOneStar) {
    game::StageInfo stage;
    stage.coinsReward = 300;
    stage.pxReward = 120;
    const struct { int stars, coins, px; } cases[] = {{0, 0, 0}, {1, 300, 120}, {2, 300, 120}, {3, 300, 120}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stars);
        const game::RaceReward reward = Rewards::Stage(stage, c.stars);
        EXPECT_EQ(reward.coins, c.coins);
        EXPECT_EQ(reward.px, c.px);
    }
}

// A video adds as much as was paid so far, so 300 becomes 600 and then 1200, the second video
// adding 600.
TEST(RaceReward, EachDoublingVideoDoublesWhatTheRaceHasPaid) {
    const struct {
        int earned, videos, adds, paid;
    } cases[] = {{300, 0, 0, 300}, {300, 1, 300, 600}, {300, 2, 600, 1200}, {0, 1, 0, 0}, {0, 2, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.earned << " after " << c.videos);
        EXPECT_EQ(Rewards::PaidAfter(c.earned, c.videos), c.paid);
        // Without a video there is no earlier payment to compare with; the count below would be
        // -1.
        if (c.videos == 0) continue;
        EXPECT_EQ(Rewards::VideoAdds(c.earned, c.videos), c.adds);
        EXPECT_EQ(Rewards::PaidAfter(c.earned, c.videos), 2 * Rewards::PaidAfter(c.earned, c.videos - 1));
    }
}

}  // namespace
