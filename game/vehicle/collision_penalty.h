#pragma once
// The ghost penalty of the player's car (tagged "Player"; on any other car it switches itself off): a
// hit on something on the layer "CarCollision" makes the car a ghost for four seconds. Its collider is
// off and `otherColliders` hidden, the car model blinks, and for the first two seconds the foot brake is
// held. A hit during a penalty does not start another one.
//
// It sits on the car's object or below it; the car model is the car's child "Body" unless set. Every
// solid box of the car's object goes off (a car body and its cabin are two boxes): with one left on the
// ghost would still push other cars about.

#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/routine.h"
#include "engine/static_state.h"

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

    // Payload: the car whose ghost penalty begins (for whoever keeps account of a race).
    static inline engine::Event<const engine::SceneObject&> OnPenaltyStarted;

    void OnEnable() override;
    void OnContactEnter(const engine::Collision& collision) override;

private:
    engine::Routine Penalty();
    void Blink(float& blink, float dt);
    void Ghost(bool ghost);

    std::vector<engine::Collider*> colliders_;
};

inline const engine::StaticState::Registrar collisionPenaltyReset("CollisionPenalty", [] {
    CollisionPenalty::OnPenaltyStarted.Clear();
});

}  // namespace game
