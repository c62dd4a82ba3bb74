#include "engine/ascii_text.h"

#include <gtest/gtest.h>

namespace {

// Save values and script lines are trimmed of the six ASCII spaces and nothing else: a byte above 0x7f
// or a NUL is content, whatever the locale calls it.
TEST(AsciiTextTest, TrimDropsOnlyAsciiSpaceAtTheEnds) {
    const struct {
        std::string_view in;
        std::string_view out;
    } cases[] = {
        {"", ""},
        {" \t\n\r\v\f", ""},
        {"  42 \r\n", "42"},
        {"a b", "a b"},
        {"\t press Play \t", "press Play"},
        {"\xA0x\xA0", "\xA0x\xA0"},
        {std::string_view("\0x\0", 3), std::string_view("\0x\0", 3)},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::Ascii::Trim(c.in), c.out) << '"' << c.in << '"';
}

}  // namespace
