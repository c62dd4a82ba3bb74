/*
 * Tells whether a season stage is being raced, charges for a start and finds the stage that
 * follows.
 */
#include "game/ui/season_launch.h"

#include <algorithm>

#include "game/progression/gui_manager.h"
#include "game/progression/stage_info.h"
#include "game/progression/stage_manager.h"
#include "game/ui/pop_up_manager.h"

namespace game::SeasonLaunch {

bool RacingAStage() { return !StageManager::isQuickRace && StageManager::currentStage != nullptr; }

// The car is checked before the tank, so a car that cannot race neither costs gas nor opens the
// gas pop-up.
bool SpendGas() {
    if (!StageManager::PlayerCarCanRace()) return false;
    const int gas = GuiManager::GetGasAmount();
    if (gas < 1) {
        PopUpManager::OpenGas.Raise();
        return false;
    }
    GuiManager::SetGasAmount(gas - 1);
    return true;
}

const StageInfo* NextStage(const StageInfo& stage) {
    const auto& stages = GuiManager::Stages();
    const auto at = std::find_if(stages.begin(), stages.end(),
                                 [&stage](const auto& entry) { return entry->id == stage.id; });
    // An unknown id and the last stage both give nullptr; std::next is reached only when the stage
    // was found.
    if (at == stages.end() || std::next(at) == stages.end()) return nullptr;
    const StageInfo& next = **std::next(at);
    return next.IsUnlocked() ? &next : nullptr;
}

}  // namespace game::SeasonLaunch
