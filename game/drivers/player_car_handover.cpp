#include "game/drivers/player_car_handover.h"

#include "engine/scene_object.h"
#include "game/race/race_manager.h"
#include "game/race/statistics.h"

namespace game {

engine::SceneObject* HandPlayerCarToComputer() {
    const RaceManager* race = RaceManager::instance;
    // Until "GO!" every car waits on the grid; the player's car is the race's to hold.
    if (race == nullptr || !race->raceStarted || race->playerClone == nullptr) return nullptr;
    Statistics* player = race->playerClone->GetComponent<Statistics>();
    if (player == nullptr) return nullptr;
    player->AIMode();
    return race->playerClone;
}

}  // namespace game
