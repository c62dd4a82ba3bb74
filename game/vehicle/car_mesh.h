#pragma once
// Low-poly meshes of the cars: a body (chassis with a glass cabin on top), a wheel and plain boxes for
// lights. Sizes are metres in the car's frame (x right, y up from the bottom of the body, z forward).

#include "engine/math.h"
#include "engine/mesh.h"

namespace game::CarMesh {

// Full width, height and length; the cabin takes the upper part of the height.
engine::MeshPtr Body(engine::Vector3 size, engine::Color paint);
// A wheel of radius 1 about the x axis (the car scales it to the wheel's radius); `width` in radii.
// The hub faces alternate light and dark so a turning wheel reads as turning.
engine::MeshPtr Wheel(float width, engine::Color tyre, engine::Color rim);
engine::MeshPtr Box(engine::Vector3 size, engine::Color color);

}  // namespace game::CarMesh
