// libFuzzer target for the translation table's text format: whatever the bytes, cutting them into lines
// and cells must not crash or read out of bounds, and no line or cell it gives back may be empty or hold
// the characters that separate them.

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "game/localisation/translation_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace game::TranslationTable;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The reader refuses what this calls no table; the cutting below must hold up on anything anyway.
    (void)WhyNotATable(text);
    const std::vector<std::string> lines = SplitLines(text);
    const int missing = FirstLineMissingALanguage(lines);
    if (missing >= static_cast<int>(lines.size()) || missing == 0) std::abort();
    for (const std::string& line : lines) {
        if (line.empty() || line.find_first_of("\r\n") != std::string::npos) std::abort();
        const std::string expanded = ExpandLineBreaks(line);
        if (expanded.find(NEW_LINE_MARK) != std::string::npos && line.find("#NL#NL#") == std::string::npos)
            std::abort();
        for (const std::string& cell : SplitCells(expanded))
            if (cell.empty() || cell.find('|') != std::string::npos) std::abort();
    }
    return 0;
}
