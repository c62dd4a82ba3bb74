// The balancing runs' options: a seed range or a file of races, refused where they cannot run.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"

namespace {

// Callers list only the options. The vector is taken by value so that the program name can be put
// in front, where the parser expects it, without changing the caller's list.
app::ParseResult Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "racer");
    return app::ParseOptions(static_cast<int>(args.size()), args.data());
}

TEST(RaceBatchOptions, ASeedRangeIsFirstToLastBothIncluded) {
    struct Case {
        const char* range;
        std::uint64_t first, last;
    };
    // A single number is a range of one seed, so "7" runs from 7 to 7, and 0 is a seed like the
    // others.
    for (const Case& c :
         {Case{"1-100", 1, 100}, Case{"7", 7, 7}, Case{"0-0", 0, 0}, Case{"5-99999", 5, 99'999}}) {
        const app::ParseResult parsed = Parse({"--race", "--seeds", c.range});
        ASSERT_EQ(parsed.error, "") << c.range;
        // Stops the test here if there is no range, since the next lines read through the
        // optional.
        ASSERT_TRUE(parsed.options.seeds.has_value());
        EXPECT_EQ(parsed.options.seeds->first, c.first) << c.range;
        EXPECT_EQ(parsed.options.seeds->second, c.last) << c.range;
    }
}

TEST(RaceBatchOptions, BadRangesAndRunsThatAreNoHeadlessRaceAreRefused) {
    struct Case {
        std::vector<const char*> args;
        const char* error;
    };
    // Both ends count, so 0-100000 is 100001 seeds, one more than allowed. "-3" is a range without
    // its first number, not a negative seed.
    const Case cases[] = {
        {{"--race", "--seeds", "9-3"}, "--seeds needs FIRST-LAST with FIRST at most LAST"},
        {{"--race", "--seeds", "0-100000"}, "at most 100000 seeds"},
        {{"--race", "--seeds", "1-"}, "--seeds needs FIRST-LAST"},
        {{"--race", "--seeds", "a-3"}, "--seeds needs FIRST-LAST"},
        {{"--race", "--seeds", "-3"}, "--seeds needs FIRST-LAST"},
        {{"--seeds", "1-3"}, "is a headless --race"},
        {{"--race", "--seeds", "1-3", "--screenshot", "x.png"}, "is a headless --race"},
        {{"--race", "--seeds", "1-3", "--trace", "x.csv"}, "is a headless --race"},
        {{"--race", "--seeds", "1-3", "--races-from", "f"}, "one or the other"},
    };
    for (const Case& c : cases) {
        const app::ParseResult parsed = Parse(c.args);
        EXPECT_NE(parsed.error.find(c.error), std::string::npos) << c.args[2] << ": " << parsed.error;
    }
}

TEST(RaceBatchOptions, ALinesOptionsGoOnTopOfTheBatchs) {
    app::Options base;
    base.race = true;
    base.laps = 2;
    base.autoplay = true;
    const char* line[] = {"racer", "--track", "Forest", "--seed", "4"};
    // The third argument gives the options to start from. The line names only a track and a seed,
    // so the race, the autoplay and the 2 laps must come through from the base.
    const app::ParseResult parsed = app::ParseOptions(5, line, base);
    ASSERT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.options.race);
    EXPECT_TRUE(parsed.options.autoplay);
    EXPECT_EQ(parsed.options.laps, 2);
    EXPECT_EQ(parsed.options.track, "Forest");
    EXPECT_EQ(parsed.options.seed, 4u);
}

}  // namespace
