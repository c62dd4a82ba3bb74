#pragma once
// Turns a piece of scenery (the start gantry's lamps) to face the other way on a mirrored stage: when it
// starts on a mirror stage its yaw becomes `yMirrorRotationDegrees`, pitch and roll kept.

#include "engine/component.h"

namespace engine {
class Transform;
}

namespace game {

class ScreensManager : public engine::Component {
public:
    float yMirrorRotationDegrees = 0.0f;

    engine::Transform* theObjectTransform = nullptr;
    // Its own yaw when created, the normal stage's.
    float yNormalRotationDegrees = 0.0f;

    void OnCreate() override;
    void OnStart() override;
};

}  // namespace game
