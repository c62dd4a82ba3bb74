/*
 * Loads JSON files and reads typed members without letting bad input throw. Load reads the file
 * and hands its text to Parse, which checks size, then nesting, then syntax, and explains a
 * refusal through `whyNot`. Load passes that reason to SetAside, which renames the file and
 * returns an empty object. String and Integer share Member for the lookup. Nothing is remembered
 * between calls.
 */
#include "engine/json_file.h"

#include <algorithm>

#include "engine/file_io.h"
#include "engine/log.h"

namespace engine::JsonFile {

namespace {

// The outcome is the same when the rename fails: the file may then still be at `path`, and only
// the log line tells the difference.
Result SetAside(const std::string& path, std::string_view what, std::string_view reason) {
    std::string aside = path + DAMAGED_SUFFIX;
    bool kept = FileIo::Rename(path, aside);
    Log::Error("{} {} is damaged ({}); {}, starting from the defaults", what, path, reason,
               kept ? "kept aside as " + aside : std::string("it could not be set aside"));
    return {Outcome::SetAside, nlohmann::json::object()};
}

}  // namespace

namespace {

// The pointer leads into `object`, so it must not outlive it.
const nlohmann::json* Member(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

}  // namespace

std::optional<std::string> String(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json* member = Member(object, key);
    if (member == nullptr || !member->is_string()) return std::nullopt;
    return member->get<std::string>();
}

std::optional<std::int64_t> Integer(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json* member = Member(object, key);
    // True for signed and unsigned integers but not for floats, so 5 is accepted and 5.0 gives
    // none.
    if (member == nullptr || !member->is_number_integer()) return std::nullopt;
    // An unsigned number past the signed range would wrap.
    if (member->is_number_unsigned() && member->get<std::uint64_t>() > INT64_MAX) return std::nullopt;
    return member->get<std::int64_t>();
}

// One pass without recursion, so deep text cannot exhaust the stack here. For {"a":[1,"]"]} the
// depth goes 1, 2, the quoted bracket is skipped, and the result is 2. Brackets are not matched by
// kind; that is left to the parser.
int NestingDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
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

std::optional<nlohmann::json> Parse(std::string_view text, std::string& whyNot) {
    if (text.size() > MAX_BYTES) {
        whyNot = "larger than " + std::to_string(MAX_BYTES) + " bytes";
        return std::nullopt;
    }
    // Checked before parsing: the parser and the document's destructor recurse once per level.
    if (NestingDepth(text) > MAX_DEPTH) {
        whyNot = "nested deeper than " + std::to_string(MAX_DEPTH) + " levels";
        return std::nullopt;
    }
    // With exceptions off (the last argument), malformed text yields a discarded value instead of
    // a throw.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        whyNot = "not valid JSON";
        return std::nullopt;
    }
    return document;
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
    std::string whyNot;
    std::optional<nlohmann::json> document = Parse(file.content, whyNot);
    if (!document) return SetAside(path, what, whyNot);
    // Parse accepts any top-level value, so [1] or 5 gets this far.
    if (!document->is_object()) return SetAside(path, what, "not a JSON object");
    return {Outcome::Loaded, std::move(*document)};
}

}  // namespace engine::JsonFile
