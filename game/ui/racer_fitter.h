#pragma once
// Fits the racers the race rules put on the grid with what sits above the rules: the player's controls
// (with the automatic-throttle switch, whose setting announces the player's car) or the computer driver
// on each car, the shadow projector aimed at the player's car, and the marker templates (pointers, name
// tags) aimed at their car.
// When the rules hand a car to the computer, or take its driver away at the finish, the swap is made
// here. One per race scene.

#include "engine/component.h"

namespace engine {
class SceneObject;
}

namespace game {

enum class Driver;

class RacerFitter : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    void RacerSpawned(engine::SceneObject& car, bool player);
    void MarkerBuilt(engine::SceneObject& marker, engine::SceneObject& racer);
    void DriverChanged(engine::SceneObject& racer, Driver driver);

private:
    void AimShadowProjector(engine::SceneObject& car);
};

}  // namespace game
