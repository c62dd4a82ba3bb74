#pragma once
// Packaged resources under resources/. Names use '/' between folders and carry no extension:
// LoadText("Languages/GameMessages") reads resources/Languages/GameMessages.txt.
// A missing resource yields nullopt (or an empty list) and one log line. A UTF-8 byte-order mark at the
// start of a file is dropped.

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::Resources {

// The root folder: <executable's folder>/resources when that exists, else the source tree's copy.
// Tests may override it; an empty root goes back to that search.
const std::string& Root();
void SetRoot(const std::string& root);

// Each segment of a resource name must be a plain name; anything else is refused with a log line.
std::optional<std::string> LoadText(std::string_view name);          // <name>.txt
// The file's bytes as they are, for binary resources: LoadBytes("Sounds/Click", ".wav").
std::optional<std::string> LoadBytes(std::string_view name, std::string_view extension);
std::optional<nlohmann::json> LoadJson(std::string_view name);       // <name>.json
// Every <folder>/*.json in file-name order, each with its file name less ".json" ("Items/Car01.json"
// gives "Car01"); a file that does not parse is logged and skipped.
std::vector<std::pair<std::string, nlohmann::json>> LoadJsonFolder(std::string_view folder);

}  // namespace engine::Resources
