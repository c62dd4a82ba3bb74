#include "game/devtools/hack_tool.h"

#include <algorithm>
#include <cstdint>

#include "engine/log.h"
#include "engine/prefs.h"
#include "game/progression/gui_manager.h"
#include "game/progression/stage_manager.h"

namespace game {

void HackTool::OnFrame() {
    if (hack) Apply();
}

void HackTool::Apply() {
    GuiManager::Pay(coins, pxPoints);
    // Summed wide: a large amount must not wrap the balance; the wallet keeps it in range.
    const std::int64_t gems = std::int64_t{GuiManager::GetHardCoins()} + hardCoins;
    GuiManager::SetHardCoins(static_cast<int>(std::clamp<std::int64_t>(gems, 0, GuiManager::MAX_BALANCE)));
    engine::Prefs::SetInt(StageManager::QUICK_RACE_COUNTER_KEY, forceTrackNumber);
    engine::Log::Debug("Done!");
    hack = false;
    coins = 0;
    hardCoins = 0;
    pxPoints = 0;
}

}  // namespace game
