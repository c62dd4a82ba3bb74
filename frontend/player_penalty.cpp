/*
 * Looks the player's car up afresh on each call and answers false when there is no race, no player
 * object or no car on it.
 */
#include "frontend/player_penalty.h"

#include "engine/scene_object.h"
#include "game/race/race_manager.h"
#include "game/vehicle/arcade_car.h"

namespace frontend {

bool PlayerCarPenalised() {
    const game::RaceManager* race = game::RaceManager::instance;
    if (race == nullptr || race->playerClone == nullptr) return false;
    const game::ArcadeCar* car = race->playerClone->GetComponent<game::ArcadeCar>();
    return car != nullptr && (car->collisionPenalty || car->penalty);
}

}  // namespace frontend
