#pragma once
// In a race scene: gives the player's car, as it is spawned, the selected car's upgraded statistics
// (a StatsSetter on the car). A car without upgrades keeps its template's top speed, so the race's own
// spread of the computer cars around it stands.

#include "engine/component.h"

namespace engine {
class SceneObject;
}

namespace game {

class PlayerCarStats : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    void FitCar(engine::SceneObject& car, bool player);
};

}  // namespace game
