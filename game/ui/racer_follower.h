#pragma once
// What a marker over a racer's car shares with every other: it follows its racer's car at a height,
// after the cars have moved in the frame, and hides while the car is inactive or gone. The front end
// draws each kind (name tag, pointer) at the follower's position.

#include "engine/component.h"

namespace game {

class RacerFollower : public engine::Component {
public:
    engine::SceneObject* target = nullptr;
    float height;  // metres above the car
    bool visible = true;

    void OnLateFrame() override;

protected:
    explicit RacerFollower(float heightAboveCar) : height(heightAboveCar) {}
};

}  // namespace game
