#pragma once
// A camera looking down its object's +z. The front end renders through the main camera.

#include "engine/component.h"

namespace engine {

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1500.0f;
    // Higher depth wins when several cameras are enabled.
    int depth = 0;

    // The enabled camera with the highest depth in the active or persistent scene, if any.
    static Camera* Main();
};

}  // namespace engine
