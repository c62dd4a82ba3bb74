#pragma once
// On the race's shadow projector: aims it at the object tagged "ShadowTarget" (the player's car). The
// tagged object is looked for when the projector is created, so the projector is woken once the car is
// on the grid; each enabling aims it again.

#include "engine/component.h"

namespace engine {
class DrawTarget;
}

namespace game {

class ShadowTargetSetter : public engine::Component {
public:
    static constexpr const char* TAG = "ShadowTarget";

    engine::SceneObject* shadowTarget = nullptr;
    engine::DrawTarget* dto = nullptr;

    void OnCreate() override;
    void OnEnable() override;
};

}  // namespace game
