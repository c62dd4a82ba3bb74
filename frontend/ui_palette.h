#pragma once
// The game's one palette. Widgets that carry their own colour keep it; these are for what the drawer
// supplies itself (button faces without an image, switches, sliders, icons, text shadows).

#include "engine/math.h"

namespace frontend::UiPalette {

inline constexpr engine::Color PANEL{0.07f, 0.09f, 0.15f, 0.82f};
inline constexpr engine::Color PANEL_EDGE{1.0f, 1.0f, 1.0f, 0.10f};
inline constexpr engine::Color ACCENT{1.0f, 0.55f, 0.12f, 1.0f};
inline constexpr engine::Color ACCENT_DARK{0.78f, 0.36f, 0.04f, 1.0f};
inline constexpr engine::Color COIN{1.0f, 0.80f, 0.22f, 1.0f};
inline constexpr engine::Color COIN_DARK{0.80f, 0.52f, 0.08f, 1.0f};
inline constexpr engine::Color HARD_COIN{0.28f, 0.86f, 0.98f, 1.0f};
inline constexpr engine::Color GOOD{0.26f, 0.85f, 0.47f, 1.0f};
inline constexpr engine::Color BAD{1.0f, 0.32f, 0.36f, 1.0f};
inline constexpr engine::Color TEXT{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color TEXT_DIM{0.72f, 0.76f, 0.84f, 1.0f};
inline constexpr engine::Color SHADOW{0.0f, 0.0f, 0.0f, 0.55f};
inline constexpr engine::Color TRACK{1.0f, 1.0f, 1.0f, 0.18f};
// The keyboard and gamepad focus ring: white reads on every face colour of the palette.
inline constexpr engine::Color FOCUS{1.0f, 1.0f, 1.0f, 0.95f};

}  // namespace frontend::UiPalette
