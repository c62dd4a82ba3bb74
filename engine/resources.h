#pragma once
// Packaged resources under resources/. Names use '/' between folders and carry no extension:
// LoadText("Languages/GameMessages") reads resources/Languages/GameMessages.txt.
// A missing resource yields nullopt (or an empty list) and one log line.

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::Resources {


// The root folder; found next to the executable, else the source tree's copy. Tests may override it.
const std::string& Root();
void SetRoot(const std::string& root);

// Each segment of a resource name must be a plain name; anything else is refused with a log line.
std::optional<std::string> LoadText(std::string_view name);          // <name>.txt
std::optional<nlohmann::json> LoadJson(std::string_view name);       // <name>.json
// Every <folder>/*.json in file-name order; a file that does not parse is logged and skipped.
std::vector<std::pair<std::string, nlohmann::json>> LoadJsonFolder(std::string_view folder);

}  // namespace engine::Resources
