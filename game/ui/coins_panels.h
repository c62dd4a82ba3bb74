#pragma once
// Opens the coin and hard-coin pop-ups: from screen buttons (CoinsPanel, HardCoinsPanel) or from any
// code through the static requests ShowCoins and ShowHardCoins while this component is enabled.

#include "engine/component.h"
#include "engine/event.h"
#include "engine/static_state.h"

namespace engine {
class SceneObject;
}

namespace game {

class CoinsPanels : public engine::Component {
public:
    static inline engine::Event<> ShowCoins;
    static inline engine::Event<> ShowHardCoins;

    engine::SceneObject* coinsPopUp = nullptr;
    engine::SceneObject* hardCoinsPopUp = nullptr;

    void CoinsPanel();
    void HardCoinsPanel();

    void OnEnable() override;
    void OnDisable() override;
};

inline const engine::StaticState::Registrar coinsPanelsReset("CoinsPanels", [] {
    CoinsPanels::ShowCoins.Clear();
    CoinsPanels::ShowHardCoins.Clear();
});

}  // namespace game
