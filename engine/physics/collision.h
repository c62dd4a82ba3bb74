#pragma once
// What a contact callback receives. Contacts are gathered during the physics step and dispatched after
// it; `contacts` points into the world's buffers, which are reused by the next step, so a handler copies
// what it wants to keep.

#include <cstddef>
#include <span>

#include "engine/math.h"

namespace engine {

class Collider;
class RigidBody;
class SceneObject;

struct ContactPoint {
    Vector3 point;
    // Points from the other collider towards this one (for a car on the ground: up).
    Vector3 normal;
    // Negative while the shapes overlap, in metres.
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    // The other side of the contact: the object of its body (a car's root, whichever child collider
    // touched), or the collider's own object when it is static.
    SceneObject* object = nullptr;
    Collider* collider = nullptr;
    RigidBody* rigidBody = nullptr;  // null when the other collider is static
    // The receiving side's collider.
    Collider* thisCollider = nullptr;
    // Velocity of the other side relative to this one at the first contact point, in m/s (so its length
    // is the closing speed of a crash).
    Vector3 relativeVelocity;
    // Empty for an exit.
    std::span<const ContactPoint> contacts;

    std::size_t ContactCount() const { return contacts.size(); }
};

}  // namespace engine
