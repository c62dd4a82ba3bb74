#pragma once
// Physics/render layers by name (32 at most) and tag helpers.

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine::Layers {

// Built-in layers: 0 "Default", 1 "IgnoreRaycast", 2 "UI", 3 "Vehicle", 4 "Boundaries", 5 "CarCollision",
// 6 "IgnoreCollision", 7 "Track", 8 "Scenery".
inline constexpr int Default = 0;
inline constexpr int IgnoreRaycast = 1;
inline constexpr int Count = 32;

// -1 for an unknown name.
int NameToLayer(std::string_view name);
std::string_view LayerToName(int layer);
std::uint32_t Mask(std::initializer_list<std::string_view> names);
inline std::uint32_t Bit(int layer) { return layer >= 0 && layer < Count ? (1u << layer) : 0u; }
// Every layer but "IgnoreRaycast".
inline constexpr std::uint32_t DefaultRaycastLayers = ~(1u << IgnoreRaycast);
inline constexpr std::uint32_t AllLayers = ~0u;

}  // namespace engine::Layers
