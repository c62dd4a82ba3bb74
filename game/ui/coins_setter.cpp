/*
 * Feeds the inherited counter with the coin balance and its change event.
 */
#include "game/ui/coins_setter.h"

#include "game/progression/gui_manager.h"

namespace game {

int CoinsSetter::Balance() const { return GuiManager::GetCoins(); }
engine::Event<>& CoinsSetter::ChangeEvent() const { return GuiManager::OnChangeCoins; }

}  // namespace game
