#pragma once
// Reads a JSON file of the data folder (preferences, game services) within bounds: a file larger than
// MAX_BYTES or nested deeper than MAX_DEPTH is damaged, like one that does not parse, because writing it
// back or walking it would take the game down (the serializer recurses once per level). A damaged file
// is logged and set aside as "<file>.damaged"; the caller starts from its default.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine::JsonFile {

constexpr std::size_t MAX_BYTES = 4u << 20;
constexpr int MAX_DEPTH = 32;
constexpr const char* DAMAGED_SUFFIX = ".damaged";

enum class Outcome {
    Loaded,      // `document` holds the file's JSON object
    Missing,     // no file yet: nothing to say
    SetAside,    // damaged (not JSON, not an object, too large or too deep): moved aside and logged
    Unreadable,  // there but unreadable or not a regular file: left in place and logged; never saved over
};

struct Result {
    Outcome outcome = Outcome::Missing;
    nlohmann::json document = nlohmann::json::object();
};

// The one way the game parses JSON text, from the data folder or its own resources: within MAX_BYTES and
// MAX_DEPTH, without throwing. None when the text is refused, with `whyNot` saying why ("not valid JSON").
std::optional<nlohmann::json> Parse(std::string_view text, std::string& whyNot);

// `what` names the file in log lines ("Preferences file").
Result Load(const std::string& path, std::string_view what);
// Typed reads of one member of an object that never throw: none when `object` is no object, the member
// is missing or it holds another type (a number written as text is no number).
std::optional<std::string> String(const nlohmann::json& object, std::string_view key);
std::optional<std::int64_t> Integer(const nlohmann::json& object, std::string_view key);

// Deepest nesting of arrays and objects in the text (0 for a scalar), strings skipped.
int NestingDepth(std::string_view text);

}  // namespace engine::JsonFile
