#pragma once
// The ghost penalty of the player's car (tagged "Player"; on any other car it switches itself off): a
// hit on something on the layer "CarCollision" makes the car a ghost for four seconds. Its collider is
// off and `otherColliders` hidden, the car model blinks, and for the first two seconds the foot brake is
// held. A hit during a penalty does not start another one.
//
// It sits on the car's object or below it; the car model is the car's child "Body" unless set.

#include "engine/component.h"
#include "engine/routine.h"

namespace engine {
class Collider;
}

namespace game {

class ArcadeCar;

class CollisionPenalty : public engine::Component {
public:
    static constexpr float BRAKE_SECONDS = 2.0f;  // the first phase, braking
    static constexpr float GHOST_SECONDS = 2.0f;  // the second phase, rolling on as a ghost
    static constexpr float BLINK_SECONDS = 0.25f;

    ArcadeCar* mCar = nullptr;
    engine::SceneObject* otherColliders = nullptr;
    engine::SceneObject* carRenderer = nullptr;
    bool onPenalty = false;

    void OnEnable() override;
    void OnContactEnter(const engine::Collision& collision) override;

private:
    engine::Routine Penalty();
    void Blink(float& blink, float dt);
    void Ghost(bool ghost);

    engine::Collider* collider_ = nullptr;
};

}  // namespace game
