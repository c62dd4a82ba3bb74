#pragma once
// Low-poly meshes of the cars: a body (a lower body extruded from a side profile, a glass cabin on top
// and the style's extras), the cockpit seen from the driver's seat, a wheel and plain boxes for lights.
// Sizes are metres in the car's frame (x right, y up from the bottom of the body, z forward).

#include <array>
#include <string_view>

#include "engine/math.h"
#include "engine/mesh.h"

namespace game::CarMesh {

// The silhouette of a body, as shares of its size so one style fits any car's width, height and length.
struct BodyStyle {
    // Top line of the lower body from the rear tip (z = -1) to the nose (z = 1): (z share of the half
    // length, height share). The windscreen and rear window stand on this line.
    std::array<engine::Vector2, 6> profile;
    // Cabin, as shares of the half length: where its base and its roof begin and end.
    float cabinRear, cabinFront, roofRear, roofFront;
    float roofWidth;  // share of the body's width at the roof
    bool openTop;     // a roadster: a windscreen frame and a roll hoop, no roof
    float wing;       // rear wing height above the deck, share of the height; 0 = none
    bool bonnetScoop;
    bool roofLights;  // a rally car's light pod
};

// The style named in a car template: "saloon", "hatch", "coupe", "roadster", "rally", "muscle", "gt",
// "hyper". An unknown name is logged and gives the saloon.
const BodyStyle& StyleNamed(std::string_view name);

// Height share of the lower body at `z` (share of the half length), read off the style's profile.
float ProfileHeight(const BodyStyle& style, float z);

engine::MeshPtr Body(engine::Vector3 size, engine::Color paint, const BodyStyle& style);
// What the driver sees of the car: bonnet, dashboard, steering wheel, pillars and roof edge, in the
// body's frame so it sits where the body would.
engine::MeshPtr Cockpit(engine::Vector3 size, engine::Color paint, const BodyStyle& style);
// A wheel of radius 1 about the x axis (the car scales it to the wheel's radius); `width` in radii.
// The hub faces alternate light and dark so a turning wheel reads as turning.
engine::MeshPtr Wheel(float width, engine::Color tyre, engine::Color rim);
engine::MeshPtr Box(engine::Vector3 size, engine::Color color);

}  // namespace game::CarMesh
