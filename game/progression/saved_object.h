#pragma once
// What the save store's object kind can hold. Only two shapes ever pass through it: the boxed float of
// the sensitivity settings and a list of texts (online racer names, only ever read). An empty
// alternative stands for "no object", the default of readers that have none.

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace game {

// A list of texts as stored: an entry may be null (std::nullopt).
using StringList = std::vector<std::optional<std::string>>;

using SavedObject = std::variant<std::monostate, float, StringList>;

}  // namespace game
