#pragma once
// A marker over a racer's car (the player's in its own colour), following the car; the front end draws
// a small arrow at its position.

#include "engine/math.h"
#include "game/ui/racer_follower.h"

namespace game {

class RacerPointer : public RacerFollower {
public:
    RacerPointer() : RacerFollower(2.6f) {}

    engine::Color color{1.0f, 0.78f, 0.1f, 1.0f};
};

}  // namespace game
