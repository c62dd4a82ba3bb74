#include "game/localisation/translation_table.h"

namespace game::TranslationTable {
namespace {

// Cuts `text` at every character of `separators`, keeping only the non-empty pieces.
std::vector<std::string> SplitDroppingEmpty(std::string_view text, std::string_view separators) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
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

}  // namespace game::TranslationTable
