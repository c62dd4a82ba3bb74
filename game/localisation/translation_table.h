#pragma once
// The text format of the translation table: one sentence per line, one language per cell.
//   - lines end at any CR or LF; empty lines are dropped, so CR LF, LF and CR files read the same
//   - cells are separated by '|'; empty cells are dropped and the later cells move left
//   - "#NL#" inside a line stands for a line break

#include <string>
#include <string_view>
#include <vector>

namespace game::TranslationTable {

inline constexpr std::string_view NEW_LINE_MARK = "#NL#";

// The non-empty lines of `text`, in order; line k is sentence k.
std::vector<std::string> SplitLines(std::string_view text);
// The non-empty cells of one line; cell n is the sentence in language n.
std::vector<std::string> SplitCells(std::string_view line);
// Every "#NL#" of `line` replaced by a line feed.
std::string ExpandLineBreaks(std::string_view line);

// Limits of a table the game reads whole at start and cuts a line of at every lookup.
inline constexpr std::size_t MAX_TABLE_BYTES = 1u << 20;
inline constexpr std::size_t MAX_LINE_BYTES = 4096;
// Why `text` is no translation table (too large, a line too long, a NUL byte, not UTF-8), or empty.
std::string WhyNotATable(std::string_view text);
// The 0-based index of the first line with fewer language cells than line 0 offers, or -1.
int FirstLineMissingALanguage(const std::vector<std::string>& lines);

}  // namespace game::TranslationTable
