/*
 * Resolves a collider to the object holding its attached rigid body, or to the collider's own
 * object when it has none.
 */
#include "game/race/car_of_collider.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene_object.h"

namespace game {

const engine::SceneObject& CarOf(const engine::Collider& collider) {
    const engine::RigidBody* body = collider.AttachedRigidBody();
    return body != nullptr ? body->Object() : collider.Object();
}

}  // namespace game
