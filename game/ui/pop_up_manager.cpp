/*
 * Ties each of the three shop requests to its own panel while enabled, all of them opened through
 * one helper.
 */
#include "game/ui/pop_up_manager.h"

#include "game/ui/shop_pop_up_message.h"

namespace game {
namespace {
// Every request here comes from a spender that found the player short.
void Show(engine::SceneObject* panel) { ShopPopUpMessage::Open(panel, true); }
}  // namespace

void PopUpManager::OnEnable() {
    // These events are static and outlive the manager, so each handler added here needs its
    // matching Remove in OnDisable, or a later request would call into a destroyed object.
    OpenCoins.Add<&PopUpManager::ShowCoins>(this);
    OpenHardCoins.Add<&PopUpManager::ShowHardCoins>(this);
    OpenGas.Add<&PopUpManager::ShowGas>(this);
}

void PopUpManager::OnDisable() {
    OpenCoins.Remove<&PopUpManager::ShowCoins>(this);
    OpenHardCoins.Remove<&PopUpManager::ShowHardCoins>(this);
    OpenGas.Remove<&PopUpManager::ShowGas>(this);
}

void PopUpManager::ShowCoins() { Show(coinsPanel); }
void PopUpManager::ShowHardCoins() { Show(hardCoinsPanel); }
void PopUpManager::ShowGas() { Show(gasPanel); }

}  // namespace game
