#pragma once
// A marker over a racer's car (the player's in its own colour), following the car; the front end draws
// a small arrow at its position.

#include "engine/component.h"
#include "engine/math.h"

namespace game {

class RacerPointer : public engine::Component {
public:
    engine::SceneObject* target = nullptr;
    float height = 2.6f;  // metres above the car
    engine::Color color{1.0f, 0.78f, 0.1f, 1.0f};
    bool visible = true;

    void OnLateFrame() override;
};

}  // namespace game
