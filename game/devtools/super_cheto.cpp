/*
 * Pays through GuiManager::Pay with zero experience, so only coins are added.
 */
#include "game/devtools/super_cheto.h"

#include "game/progression/gui_manager.h"

namespace game {

void SuperCheto::OnStart() { GuiManager::Pay(COINS, 0); }

}  // namespace game
