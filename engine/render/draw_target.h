#pragma once
// The shadow projector's aim. While `target` is set and active, the renderer lays a shadow of the
// target's whole object (the tree its topmost parent heads: a car's body, cockpit and wheels) on the
// ground under it, cast along the sun, in place of the blob the object's meshes would otherwise get.
// One projector per scene is honoured; without a target it draws nothing. Headless runs ignore it.

#include "engine/component.h"

namespace engine {

class DrawTarget : public Component {
public:
    SceneObject* target = nullptr;
};

}  // namespace engine
