#pragma once
// Reads a JSON file of the data folder (preferences, game services) within bounds: a file larger than
// MAX_BYTES or nested deeper than MAX_DEPTH is damaged, like one that does not parse, because writing it
// back or walking it would take the game down (the serializer recurses once per level). A damaged file
// is logged and set aside as "<file>.damaged"; the caller starts from its default.

#include <cstddef>
#include <nlohmann/json.hpp>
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

// `what` names the file in log lines ("Preferences file").
Result Load(const std::string& path, std::string_view what);
// Deepest nesting of arrays and objects in the text (0 for a scalar), strings skipped.
int NestingDepth(std::string_view text);

}  // namespace engine::JsonFile
