#pragma once
// What a racing car does when it touches something. Every new contact is announced as a crash (where,
// and how fast the two closed on each other), so the car's sounds can thump; the vehicles never play
// sounds themselves. A car that runs into the back of another car loses its throttle for a second: the
// car ahead, the one hit from behind, and cars touching side by side or nose to nose keep theirs. The race
// screen shows the player's lost throttle from ArcadeCar::collisionPenalty. Walls are the driving
// assist's (WaypointSeeker): it puts back a car pressed against one.
//
// Every car's contacts, their ends and its rear-end throttle cuts are also announced to whoever keeps
// account of a race (the lap report of a headless race); the race itself does not listen.

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/static_state.h"

namespace game {

class ArcadeCar;

class CarCollisions : public engine::Component {
public:
    // Seconds without throttle after a rear-end hit.
    static constexpr float PENALTY_SECONDS = 1.0f;
    // The other car's heading within 60 degrees of the direction to it: this car came from behind.
    static constexpr float REAR_END_COS = 0.5f;

    // Payload: the first contact point (the car's position for a contact without points) and the speed
    // along the contact normal, m/s.
    engine::Event<engine::Vector3, float> OnCrash;

    // Payload: this car, the object it touches (a car, a wall, the road).
    static inline engine::Event<const engine::SceneObject&, const engine::SceneObject&> OnContactBegan;
    static inline engine::Event<const engine::SceneObject&, const engine::SceneObject&> OnContactEnded;
    // Payload: the car that ran into the back of another and loses its throttle.
    static inline engine::Event<const engine::SceneObject&> OnRearEndPenalty;

    ArcadeCar* ac = nullptr;

    // True when a car at `own` touching a car at `other` heading `otherForward` ran into its back.
    static bool IsRearEnd(engine::Vector3 own, engine::Vector3 other, engine::Vector3 otherForward);

    void OnCreate() override;
    void OnContactEnter(const engine::Collision& collision) override;
    void OnContactExit(const engine::Collision& collision) override;

private:
    engine::Routine Decelerate();
};

inline const engine::StaticState::Registrar carCollisionsReset("CarCollisions", [] {
    CarCollisions::OnContactBegan.Clear();
    CarCollisions::OnContactEnded.Clear();
    CarCollisions::OnRearEndPenalty.Clear();
});

}  // namespace game
