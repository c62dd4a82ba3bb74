#pragma once
// What a ray cast found. The collider gives the trigger flag, the object, its tag and its layer.

#include "engine/math.h"

namespace engine {

class Collider;
class RigidBody;

struct RaycastHit {
    Vector3 point;
    // Surface normal facing the ray's origin (mesh faces are hit from either side).
    Vector3 normal;
    // Metres from the ray's origin.
    float distance = 0.0f;
    Collider* collider = nullptr;
    // The body the collider belongs to; null for a static collider.
    RigidBody* rigidBody = nullptr;
    // Triangle of a mesh collider's mesh (three indices each), -1 for other shapes.
    int triangleIndex = -1;
};

}  // namespace engine
