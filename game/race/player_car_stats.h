#pragma once
// In a race scene: gives the player's car, as it is spawned, its catalogue car's statistics (a
// StatsSetter on the car), and once the whole grid stands applies them: the speed statistic lifts the
// template's curve to the car's top speed and the computer cars are spread around it.

#include "engine/component.h"

namespace engine {
class SceneObject;
}

namespace game {

class StatsSetter;

class PlayerCarStats : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    void FitCar(engine::SceneObject& car, bool player);
    void ApplyOnceTheGridStands();

    // The player's car fitted and not yet applied; it lives in the same scene as this component.
    StatsSetter* pending_ = nullptr;
};

}  // namespace game
