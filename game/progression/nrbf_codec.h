#pragma once
// The binary form of saved objects: the .NET remoting binary format (MS-NRBF), limited to the two shapes
// the game stores: a boxed System.Single and a System.Collections.Generic.List`1 of System.String.
// The decoder accepts only those exact record layouts, checks every length against the bytes left and
// never resolves a type name; anything else is refused with a reason, so the caller can fall back.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/progression/saved_object.h"

namespace game::NrbfCodec {

std::vector<std::uint8_t> EncodeSingle(float value);
// The array holds `capacity` slots (at least the list's size); the slots past the size are null, as in
// a list that has grown and shrunk. Equal texts are written once and referenced afterwards.
std::vector<std::uint8_t> EncodeStringList(const StringList& list, int capacity = -1);
// Empty for "no object" (there is nothing to serialize).
std::vector<std::uint8_t> Encode(const SavedObject& value);

// A float, a list, or nullopt with `error` (when given) saying why.
std::optional<SavedObject> Decode(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

// The type name a list of texts is stored under.
inline constexpr const char* STRING_LIST_TYPE =
    "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
// The longest list the decoder builds; racer-name lists hold a few dozen entries.
inline constexpr std::int32_t MAX_LIST_ENTRIES = 65536;

}  // namespace game::NrbfCodec
