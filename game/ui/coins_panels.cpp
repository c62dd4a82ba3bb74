/*
 * Listens to the two static requests while enabled and answers each by activating its pop-up, if
 * one is set; nothing here hides a pop-up again.
 */
#include "game/ui/coins_panels.h"

#include "engine/scene_object.h"

namespace game {

void CoinsPanels::OnEnable() {
    ShowCoins.Add<&CoinsPanels::CoinsPanel>(this);
    ShowHardCoins.Add<&CoinsPanels::HardCoinsPanel>(this);
}

void CoinsPanels::OnDisable() {
    ShowCoins.Remove<&CoinsPanels::CoinsPanel>(this);
    ShowHardCoins.Remove<&CoinsPanels::HardCoinsPanel>(this);
}

void CoinsPanels::CoinsPanel() {
    if (coinsPopUp != nullptr) coinsPopUp->SetActive(true);
}

void CoinsPanels::HardCoinsPanel() {
    if (hardCoinsPopUp != nullptr) hardCoinsPopUp->SetActive(true);
}

}  // namespace game
