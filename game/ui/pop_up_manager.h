#pragma once
// Opens the coins, hard-coins and gas pop-ups from anywhere: code that finds the player short invokes
// OpenCoins, OpenHardCoins or OpenGas, and every enabled PopUpManager shows its matching panel. With no
// manager in the scene the request does nothing.

#include "engine/component.h"
#include "engine/event.h"
#include "game/progression/shop_requests.h"

namespace engine {
class SceneObject;
}

namespace game {

class PopUpManager : public engine::Component {
public:
    // The same requests as ShopRequests', so spenders below the screens reach this manager too.
    static inline engine::Event<>& OpenCoins = ShopRequests::OpenCoins;
    static inline engine::Event<>& OpenHardCoins = ShopRequests::OpenHardCoins;
    static inline engine::Event<>& OpenGas = ShopRequests::OpenGas;

    engine::SceneObject* coinsPanel = nullptr;
    engine::SceneObject* hardCoinsPanel = nullptr;
    engine::SceneObject* gasPanel = nullptr;

    void ShowCoins();
    void ShowHardCoins();
    void ShowGas();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
