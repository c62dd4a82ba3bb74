#pragma once
// Standard-alphabet Base64 with "=" padding and no line breaks, the text form of saved objects.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::Base64 {

std::string Encode(const std::vector<std::uint8_t>& bytes);
// Strict: the length must be a multiple of four, padding only at the end, no other characters.
// Surrounding white space (a hand-edited file's line end) is ignored. nullopt on anything else.
std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);

}  // namespace game::Base64
