/*
 * Loads a JSON object through a chain of checks: a bounded read, the nesting depth, the parse,
 * then the type of the top value. The first check that the content fails leads to SetAside, while
 * a missing or unreadable file is not renamed. Each return carries a JSON object, empty unless the
 * outcome is Loaded.
 */
#include "engine/json_file.h"

#include <algorithm>

#include "engine/file_io.h"
#include "engine/log.h"

namespace engine::JsonFile {

namespace {

Result SetAside(const std::string& path, std::string_view what, std::string_view reason) {
    std::string aside = path + DAMAGED_SUFFIX;
    bool kept = FileIo::Rename(path, aside);
    Log::Error("{} {} is damaged ({}); {}, starting from the defaults", what, path, reason,
               kept ? "kept aside as " + aside : std::string("it could not be set aside"));
    return {Outcome::SetAside, nlohmann::json::object()};
}

}  // namespace

// Counts in one pass instead of recursing, so deep input costs no stack here: {"a":[1]} counts 1,
// then 2, and returns 2. Bracket kinds are not matched against each other; that is left to the
// parser.
int NestingDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is skipped whatever it is, so an escaped quote does
            // not end the string.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

Result Load(const std::string& path, std::string_view what) {
    FileIo::ReadResult file = FileIo::ReadFile(path, MAX_BYTES);
    switch (file.status) {
        case FileIo::ReadStatus::Ok:
            break;
        case FileIo::ReadStatus::Missing:
            return {};
        case FileIo::ReadStatus::TooLarge:
            return SetAside(path, what, "larger than " + std::to_string(MAX_BYTES) + " bytes");
        case FileIo::ReadStatus::NotRegular:
        case FileIo::ReadStatus::Unreadable:
            Log::Error("{} {} {}; it is left as it is and nothing is saved over it this run", what, path,
                       FileIo::Describe(file));
            return {Outcome::Unreadable, nlohmann::json::object()};
    }
    if (NestingDepth(file.content) > MAX_DEPTH)
        return SetAside(path, what, "nested deeper than " + std::to_string(MAX_DEPTH) + " levels");
    // With exceptions turned off, bad input yields a discarded value instead of a throw.
    nlohmann::json document = nlohmann::json::parse(file.content, nullptr, false);
    if (document.is_discarded()) return SetAside(path, what, "not valid JSON");
    if (!document.is_object()) return SetAside(path, what, "not a JSON object");
    return {Outcome::Loaded, std::move(document)};
}

}  // namespace engine::JsonFile
