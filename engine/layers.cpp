/*
 * Maps layer names to numbers and back by position in one table, and builds bit masks from names.
 */
#include "engine/layers.h"

#include <array>

namespace engine::Layers {
namespace {
// The index is the layer number, so inserting a name in the middle would renumber the later ones.
constexpr std::array<std::string_view, 9> NAMES = {"Default",     "IgnoreRaycast", "UI",
                                                   "Vehicle",     "Boundaries",    "CarCollision",
                                                   "IgnoreCollision", "Track",     "Scenery"};
}

int NameToLayer(std::string_view name) {
    for (std::size_t i = 0; i < NAMES.size(); ++i)
        if (NAMES[i] == name) return static_cast<int>(i);
    return -1;
}

std::string_view LayerToName(int layer) {
    return layer >= 0 && layer < static_cast<int>(NAMES.size()) ? NAMES[static_cast<std::size_t>(layer)] : "";
}

std::uint32_t Mask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    // An unknown name becomes -1, whose Bit is 0, so it adds nothing; UI and Track give 4 | 128 =
    // 132.
    for (std::string_view n : names) mask |= Bit(NameToLayer(n));
    return mask;
}

}  // namespace engine::Layers
