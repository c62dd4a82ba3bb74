#pragma once
// Small text helpers shared by the readers of the game's own files (save values, scripts), which never
// depend on the C locale: white space is the six ASCII characters, whatever the machine's locale says.
// Inline, so that the fuzzers, which build a reader from its own sources, need nothing more.

#include <string_view>

namespace engine::Ascii {

// Space, tab, line feed, carriage return, vertical tab and form feed.
constexpr bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The text without the white space at either end.
constexpr std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace engine::Ascii
