// A seeded random sequence: the numbers a seed gives, the ranges, and sequences that keep apart.

#include "engine/random_sequence.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "engine/random.h"

namespace {

using engine::RandomSequence;

// The numbers the game drew for these seeds before the sequence had a type of its own. Every race
// replayed by seed depends on them, on every compiler and standard library.
TEST(RandomSequence, ASeedDrawsTheNumbersItAlwaysDrew) {
    struct Case {
        std::uint64_t seed;
        int ints[3];
        float value;
        float between;  // in -5..5
    };
    const Case cases[] = {
        {1, {105466, 115009, 581793}, 0.248716131f, -3.33116531f},
        {42, {835114, 204688, 111135}, 0.53953737f, 1.50083733f},
        {0xFFFFFFFFull, {202089, 545133, 85799}, 0.408841819f, -4.95235252f},
    };
    for (const Case& c : cases) {
        RandomSequence own(c.seed);
        engine::Random::Seed(c.seed);
        for (const int expected : c.ints) {
            EXPECT_EQ(own.Range(0, 1000000), expected) << "seed " << c.seed;
            EXPECT_EQ(engine::Random::Range(0, 1000000), expected) << "the game's sequence, seed " << c.seed;
        }
        EXPECT_FLOAT_EQ(own.Value(), c.value) << "seed " << c.seed;
        EXPECT_FLOAT_EQ(own.Range(-5.0f, 5.0f), c.between) << "seed " << c.seed;
    }
}

TEST(RandomSequence, DrawsStayInTheirRangesAndReachEveryWholeNumber) {
    RandomSequence random(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int n = random.Range(-2, 3);
        ASSERT_GE(n, -2);
        ASSERT_LT(n, 3);
        seen.insert(n);
        const float f = random.Range(0.8f, 1.15f);
        ASSERT_GE(f, 0.8f);
        ASSERT_LE(f, 1.15f);
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
    EXPECT_EQ(seen.size(), 5u) << "every number of -2..2 comes up";
    EXPECT_EQ(random.Range(4, 4), 4) << "an empty range gives its start";
    EXPECT_EQ(random.Range(4, 1), 4);
}

// Weather and scenery draw from sequences of their own: drawing from them leaves the race's draws, and
// each other's, as they were.
TEST(RandomSequence, ASequenceOfItsOwnLeavesTheOthersAlone) {
    engine::Random::Seed(5);
    const float raceDraw = engine::Random::Value();
    RandomSequence first(9);
    const int firstDraw = first.Range(0, 1 << 30);

    engine::Random::Seed(5);
    RandomSequence again(9);
    RandomSequence other(9);
    for (int i = 0; i < 50; ++i) other.Value();
    EXPECT_EQ(again.Range(0, 1 << 30), firstDraw) << "the same seed starts the same sequence";
    EXPECT_EQ(engine::Random::Value(), raceDraw);

    again.Seed(9);
    EXPECT_EQ(again.Range(0, 1 << 30), firstDraw) << "seeding again starts it over";
}

}  // namespace
