/*
 * Cuts raw table text into lines and cells, and checks that it is fit to be cut. Both splitters
 * share SplitDroppingEmpty, so an empty piece takes no index and later pieces move down.
 * WhyNotATable works on the raw text, while FirstLineMissingALanguage takes lines already split.
 */
#include "game/localisation/translation_table.h"

#include <utf8.h>

namespace game::TranslationTable {
namespace {

// Cuts `text` at every character of `separators`, keeping only the non-empty pieces.
std::vector<std::string> SplitDroppingEmpty(std::string_view text, std::string_view separators) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // With '|', "a||b" gives "a" and "b": the piece between the separators has end equal to start
    // and is dropped. The last piece sets start to size + 1, which ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find_first_of(separators, start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

}  // namespace

std::vector<std::string> SplitLines(std::string_view text) { return SplitDroppingEmpty(text, "\r\n"); }

std::vector<std::string> SplitCells(std::string_view line) { return SplitDroppingEmpty(line, "|"); }

std::string ExpandLineBreaks(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    std::size_t start = 0;
    while (true) {
        // In "A#NL#B" the mark is found at 1, so "A" and a line feed are written and the search
        // goes on at 5.
        std::size_t mark = line.find(NEW_LINE_MARK, start);
        if (mark == std::string_view::npos) {
            out.append(line.substr(start));
            return out;
        }
        out.append(line.substr(start, mark - start));
        out.push_back('\n');
        start = mark + NEW_LINE_MARK.size();
    }
}

std::string WhyNotATable(std::string_view text) {
    if (text.size() > MAX_TABLE_BYTES)
        return "it is " + std::to_string(text.size()) + " bytes long, at most " +
               std::to_string(MAX_TABLE_BYTES);
    // utfcpp also refuses overlong forms, surrogates and code points past U+10FFFF, which a check of the
    // lead and continuation bits alone lets through.
    const std::size_t firstInvalid =
        static_cast<std::size_t>(utf8::find_invalid(text.begin(), text.end()) - text.begin());
    // The scan reports whichever problem comes first in the text. For valid text firstInvalid
    // equals text.size(), which i never reaches. NUL is valid UTF-8 and so needs its own test.
    std::size_t line = 0, lineStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == firstInvalid) return "line " + std::to_string(line + 1) + " is not UTF-8 text";
        if (text[i] == '\0') return "line " + std::to_string(line + 1) + " holds a NUL byte";
        if (text[i] == '\n' || text[i] == '\r') {
            ++line;
            lineStart = i + 1;
        } else if (i - lineStart >= MAX_LINE_BYTES) {
            // A line of exactly 4096 bytes passes; the next byte is refused unless it ends the
            // line.
            return "line " + std::to_string(line + 1) + " is longer than " + std::to_string(MAX_LINE_BYTES) +
                   " bytes";
        }
    }
    return {};
}

int FirstLineMissingALanguage(const std::vector<std::string>& lines) {
    if (lines.empty()) return -1;
    const std::size_t languages = SplitCells(lines.front()).size();
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (SplitCells(lines[i]).size() < languages) return static_cast<int>(i);
    return -1;
}

}  // namespace game::TranslationTable
