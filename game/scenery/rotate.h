#pragma once
// Spins its object about the vertical at 100 degrees per second, for a trophy or a coin on show (no scene
// of ours carries one yet).

#include "engine/component.h"
#include "engine/math.h"

namespace game {

class Rotate : public engine::Component {
public:
    static inline constexpr float DEGREES_PER_SECOND = 100.0f;

    engine::Vector3 angle;

    void OnStart() override;
    void OnFrame() override;
};

}  // namespace game
