#include "game/race/qte_areas.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene_object.h"
#include "game/race/game_events_manager.h"

namespace game {

namespace {

// A car's colliders may sit below its root; the car is the object its body is on.
const engine::SceneObject& CarOf(const engine::Collider& collider) {
    const engine::RigidBody* body = collider.AttachedRigidBody();
    return body != nullptr ? body->Object() : collider.Object();
}

}  // namespace

void QtEAreas::OnTriggerEnter(engine::Collider& other) {
    if (!CarOf(other).CompareTag("Player")) return;
    if (playerCollidersInside_++ == 0) GameEventsManager::CallBrakeZoneActive(timeActive);
}

void QtEAreas::OnTriggerExit(engine::Collider& other) {
    if (CarOf(other).CompareTag("Player") && playerCollidersInside_ > 0) --playerCollidersInside_;
}

}  // namespace game
