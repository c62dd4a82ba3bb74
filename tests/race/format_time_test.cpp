/*
 * Checks the race clock's text, minutes, seconds and hundredths, through both forms of FormatTime,
 * which have to agree.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/race/race_manager.h"

namespace {

struct FormatCase {
    float seconds;
    const char* text;
};

TEST(FormatTime, MinutesSecondsAndHundredths) {
    // Hundredths are cut, not rounded: 59.999 stays 00:59:99. Minutes run past 99, and negative
    // time reads as zero.
    const FormatCase cases[] = {
        {83.456f, "01:23:45"},  {59.999f, "00:59:99"},  {0.0f, "00:00:00"},  {60.0f, "01:00:00"},
        {3599.99f, "59:59:99"}, {6000.5f, "100:00:50"}, {-2.5f, "00:00:00"},  // a countdown past zero
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(game::RaceManager::FormatTime(c.seconds), c.text) << c.seconds;
        char buffer[16];
        const int length = game::RaceManager::FormatTime(c.seconds, buffer, sizeof buffer);
        EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(length)), c.text) << c.seconds;
    }
}

TEST(FormatTime, ShortBufferIsCutNotOverrun) {
    char buffer[6] = {'x', 'x', 'x', 'x', 'x', 'x'};
    // Six bytes hold five characters and the terminator; the length returned is what was written,
    // not the full eight.
    const int length = game::RaceManager::FormatTime(83.456f, buffer, 6);
    EXPECT_EQ(length, 5);
    EXPECT_STREQ(buffer, "01:23");
}

}  // namespace
