/*
 * Adds up the stars held by the stages in GuiManager's list and reports an achievement once the
 * sum reaches three per stage.
 */
#include "game/progression/stars_counter.h"

#include "game/progression/gui_manager.h"
#include "game/progression/stage_info.h"
#include "game/services/game_services_manager.h"

namespace game {

int StarsCounter::GetStarsAmount() {
    int sum = 0;
    for (const auto& stage : GuiManager::Stages()) sum += stage->GetStarAmount();
    return sum;
}

int StarsCounter::GetTotalStarsAmount() { return 3 * static_cast<int>(GuiManager::Stages().size()); }

void StarsCounter::CheckAllStarsFirstSeason() {
    // No flag is kept, so each call made after the total is reached reports again.
    if (GetStarsAmount() >= GetTotalStarsAmount()) GameServicesManager::ReportAchievement("allstars");
}

}  // namespace game
