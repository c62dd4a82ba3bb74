#pragma once
// Simple vector icons for image sprites that have no picture file: the sprite's name picks one (a name
// containing "coin" draws a coin, "star" a star...). Names that match nothing draw a plain panel.

#include <string_view>

#include "engine/math.h"
#include "engine/ui/rect.h"

struct ImDrawList;

namespace frontend {

enum class UiIcon { None, Coin, HardCoin, Star, Gas, Lock, Pause, Play, Back, Close, Settings, Trophy, Car,
                    Video, Level, Flag, Check, Home, Sound, Circle, Speed, Brakes, Accel, Down, Up, Camera };

// The icon a sprite name asks for (case-insensitive keywords); None for panels and unknown names.
UiIcon IconForSprite(std::string_view sprite);
// Draws `icon` centred in `rect`, keeping its aspect (an arrow fills the rect: its rect is the pointer's
// own shape); `tint` white keeps the icon's own colours.
void DrawIcon(ImDrawList& list, UiIcon icon, const engine::Rect& rect, engine::Color tint, float uiScale);

}  // namespace frontend
