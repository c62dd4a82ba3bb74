#pragma once
// Moves the menu camera between the main-menu view and the garage view at a steady speed, blending the
// rotation angle by angle on the way.

#include "engine/component.h"
#include "engine/routine.h"

namespace engine {
class Transform;
}

namespace game {

class GarageCamManager : public engine::Component {
public:
    engine::Transform* cam = nullptr;
    engine::Transform* mainPoint = nullptr;
    engine::Transform* garagePoint = nullptr;
    // World units per second.
    float speed = 100.0f;

    void SetMainMenuCam();
    void SetGarageCam();
    bool IsMoving() const { return moving_; }

private:
    void MoveTo(engine::Transform* target);
    engine::Routine Move(engine::Transform* target);

    engine::RoutineHandle move_{};
    bool moving_ = false;
};

}  // namespace game
