#pragma once
// Draws a mesh with the object's transform. The front end walks these; headless runs ignore them.

#include "engine/component.h"
#include "engine/mesh.h"

namespace engine {

class MeshRenderer : public Component {
public:
    MeshPtr mesh;
    // Multiplies the vertex colours (a car's paint, a blinking respawn).
    Color tint = Color::White();
    // Self-lit (brake lights, start gantry lamps): drawn without shading, at this strength.
    float emission = 0.0f;
    bool visible = true;
    bool castsShadow = false;  // a blob shadow under the object (cars)
};

}  // namespace engine
