#pragma once
// Turns its object slowly about its own up axis (7 degrees per second) while `rotate` is set: the car
// on show in the garage.

#include "engine/component.h"

namespace game {

class RotateObject : public engine::Component {
public:
    static inline constexpr float DEGREES_PER_SECOND = 7.0f;

    bool rotate = true;

    void OnStart() override;
    void OnFrame() override;
};

}  // namespace game
