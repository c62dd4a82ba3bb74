#include "game/ui/coins_panels.h"

#include "game/ui/shop_pop_up_message.h"

namespace game {

void CoinsPanels::OnEnable() {
    ShowCoins.Add<&CoinsPanels::CoinsPanel>(this);
    ShowHardCoins.Add<&CoinsPanels::HardCoinsPanel>(this);
}

void CoinsPanels::OnDisable() {
    ShowCoins.Remove<&CoinsPanels::CoinsPanel>(this);
    ShowHardCoins.Remove<&CoinsPanels::HardCoinsPanel>(this);
}

// The wallet's buttons: the player asked for the shop, whatever the balance.
void CoinsPanels::CoinsPanel() { ShopPopUpMessage::Open(coinsPopUp, false); }

void CoinsPanels::HardCoinsPanel() { ShopPopUpMessage::Open(hardCoinsPopUp, false); }

}  // namespace game
