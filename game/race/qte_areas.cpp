/*
 * Counts the player's colliders inside the zone, so the window opens when the count leaves zero
 * and can open again after the last one has left.
 */
#include "game/race/qte_areas.h"

#include "engine/physics/collider.h"
#include "engine/scene_object.h"
#include "game/race/car_of_collider.h"
#include "game/race/game_events_manager.h"

namespace game {

void QtEAreas::OnTriggerEnter(engine::Collider& other) {
    if (!CarOf(other).CompareTag("Player")) return;
    if (playerCollidersInside_++ == 0) GameEventsManager::CallBrakeZoneActive(timeActive);
}

void QtEAreas::OnTriggerExit(engine::Collider& other) {
    if (CarOf(other).CompareTag("Player") && playerCollidersInside_ > 0) --playerCollidersInside_;
}

}  // namespace game
