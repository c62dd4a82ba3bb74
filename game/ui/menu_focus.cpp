/*
 * Answers true with no race manager, in any state but Racing, or once the race is marked
 * completed.
 */
#include "game/ui/menu_focus.h"

#include "game/race/race_manager.h"

namespace game::MenuFocus {

bool TakesKeys() {
    const RaceManager* race = RaceManager::instance;
    return race == nullptr || race->_raceState != RaceState::Racing || race->raceCompleted;
}

}  // namespace game::MenuFocus
