/*
 * Turns physics contacts into announcements and, for a car that hits another from behind, a timed
 * throttle cut. OnContactEnter raises the crash even when no object is known, then the contact's
 * start, and only then looks for a rear-end hit. The cut is the collisionPenalty flag on the
 * linked ArcadeCar, which its input step reads.
 */
#include "game/vehicle/car_collisions.h"

#include <cmath>

#include "engine/layers.h"
#include "engine/physics/collision.h"
#include "engine/scene_object.h"
#include "engine/transform.h"
#include "game/vehicle/arcade_car.h"

namespace game {

using engine::Vector3;

namespace {

// Only the speed into the contact counts: scraping along a wall at speed is no hard crash.
float ClosingSpeed(const engine::Collision& collision) {
    if (collision.contacts.empty()) return collision.relativeVelocity.Magnitude();
    // The absolute value makes the normal's direction irrelevant: 30 m/s along a wall with 2 m/s
    // into it counts as 2.
    return std::fabs(Vector3::Dot(collision.relativeVelocity, collision.contacts.front().normal));
}

bool IsVehicle(const engine::SceneObject& object) {
    static const int vehicle = engine::Layers::NameToLayer("Vehicle");
    return object.Layer() == vehicle;
}

}  // namespace

bool CarCollisions::IsRearEnd(Vector3 own, Vector3 other, Vector3 otherForward) {
    const Vector3 towardsOther = (other - own).Normalized();
    // Directly behind a car heading the same way the dot is 1, side by side 0, and for the car
    // that was hit -1.
    return Vector3::Dot(towardsOther, otherForward) > REAR_END_COS;
}

void CarCollisions::OnCreate() {
    ac = GetComponent<ArcadeCar>();
    if (ac != nullptr) ac->cc = this;
}

void CarCollisions::OnContactEnter(const engine::Collision& collision) {
    const Vector3 at =
        collision.contacts.empty() ? GetTransform().Position() : collision.contacts.front().point;
    OnCrash.Raise(at, ClosingSpeed(collision));
    if (collision.object == nullptr) return;
    OnContactBegan.Raise(Object(), *collision.object);
    if (!IsVehicle(*collision.object) || ac == nullptr) return;
    const engine::Transform& other = collision.object->GetTransform();
    if (IsRearEnd(GetTransform().Position(), other.Position(), other.Forward())) StartRoutine(Decelerate());
}

void CarCollisions::OnContactExit(const engine::Collision& collision) {
    if (collision.object != nullptr) OnContactEnded.Raise(Object(), *collision.object);
}

// Overlapping hits each run their own second; the first to end gives the throttle back.
engine::Routine CarCollisions::Decelerate() {
    OnRearEndPenalty.Raise(Object());
    // OnContactEnter starts this routine only with a car linked, so ac needs no check here.
    ac->collisionPenalty = true;
    co_await engine::Wait(PENALTY_SECONDS);
    ac->collisionPenalty = false;
}

}  // namespace game
