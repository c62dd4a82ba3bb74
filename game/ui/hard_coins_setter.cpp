/*
 * Feeds the inherited counter with the hard-coin balance and its own change event.
 */
#include "game/ui/hard_coins_setter.h"

#include "game/progression/gui_manager.h"

namespace game {

int HardCoinsSetter::Balance() const { return GuiManager::GetHardCoins(); }
engine::Event<>& HardCoinsSetter::ChangeEvent() const { return GuiManager::OnChangeHardCoins; }

}  // namespace game
