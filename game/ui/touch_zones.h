#pragma once
// Where the touch scheme's on-screen areas sit, shared by the race screen's widgets (the tutorial's
// labels and lit-up hint areas) and the HUD's pad buttons.
// One pad under each thumb steers to its side, with a brake pad beside it towards the middle: a thumb
// can steer while the other brakes. Canvas units of the 1280x720 race canvas, from the bottom corners.

#include "engine/math.h"

namespace game::TouchZones {

enum Zone { STEER_LEFT, BRAKE_LEFT, BRAKE_RIGHT, STEER_RIGHT, ZONE_COUNT };

inline constexpr float PAD_SIZE = 118.0f;  // a thumb's reach, square
inline constexpr float MARGIN = 24.0f;     // from the screen's side edges
// From the bottom edge: clear of the advert banner's strip (48 units high) on any screen shape.
inline constexpr float BOTTOM_MARGIN = 56.0f;
inline constexpr float GAP = 14.0f;        // between a steering pad and its brake pad

// The scene objects holding the two layouts; the front end draws the pads the way the active one asks.
inline constexpr const char* RIG_GAME = "RigTouchGame";
inline constexpr const char* RIG_TUTORIAL = "RigTouchTutorial";

struct ZonePlace {
    engine::Vector2 anchor;  // the screen corner, as a fraction of the screen (y down)
    engine::Vector2 centre;  // the pad's centre from that corner
};

inline constexpr float NEAR_CORNER = MARGIN + PAD_SIZE * 0.5f;
inline constexpr float BESIDE = MARGIN + PAD_SIZE * 1.5f + GAP;
inline constexpr float ABOVE_BOTTOM = BOTTOM_MARGIN + PAD_SIZE * 0.5f;
inline constexpr ZonePlace PLACES[ZONE_COUNT] = {
    {{0.0f, 1.0f}, {NEAR_CORNER, -ABOVE_BOTTOM}},
    {{0.0f, 1.0f}, {BESIDE, -ABOVE_BOTTOM}},
    {{1.0f, 1.0f}, {-BESIDE, -ABOVE_BOTTOM}},
    {{1.0f, 1.0f}, {-NEAR_CORNER, -ABOVE_BOTTOM}},
};

// The pad's centre in pixels on a screen of `screen` pixels drawn at `scale` pixels per canvas unit.
inline engine::Vector2 CentreOnScreen(Zone zone, engine::Vector2 screen, float scale) {
    const ZonePlace& place = PLACES[zone];
    return {place.anchor.x * screen.x + place.centre.x * scale,
            place.anchor.y * screen.y + place.centre.y * scale};
}

}  // namespace game::TouchZones
