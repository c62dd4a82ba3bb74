#pragma once
// The requests to open a shop pop-up when the player is short of coins, hard coins or gas. They live
// here, under every screen, so that the wallet's own spenders (upgrades, unlocks, the coin shop) can ask;
// the screens' pop-up manager answers them. Raising one with nobody listening does nothing.

#include "engine/event.h"
#include "engine/static_state.h"

namespace game::ShopRequests {

inline engine::Event<> OpenCoins;
inline engine::Event<> OpenHardCoins;
inline engine::Event<> OpenGas;

inline const engine::StaticState::Registrar shopRequestsReset("ShopRequests", [] {
    OpenCoins.Clear();
    OpenHardCoins.Clear();
    OpenGas.Clear();
});

}  // namespace game::ShopRequests
