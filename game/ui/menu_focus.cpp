/*
 * Works from the race's current state at each call; the null test comes first because the later
 * ones dereference race.
 */
#include "game/ui/menu_focus.h"

#include "game/race/race_manager.h"
#include "game/ui/controls_card.h"

namespace game::MenuFocus {

bool TakesKeys() {
    const RaceManager* race = RaceManager::instance;
    return race == nullptr || race->_raceState != RaceState::Racing || race->raceCompleted ||
           ControlsCard::AnyShowing();
}

}  // namespace game::MenuFocus
