#pragma once
// The line at the top of a shop pop-up (coins, gems, gas). "Not enough coins" is true only when the
// pop-up opened because the player was short; opened by hand from the wallet, it makes a plain offer.

#include "engine/component.h"

namespace engine {
class SceneObject;
}

namespace game {

class ShopPopUpMessage : public engine::Component {
public:
    engine::SceneObject* shortMessage = nullptr;
    engine::SceneObject* plainMessage = nullptr;

    // Shows `popUp` with the message that fits: through its ShopPopUpMessage when it has one, else as it is.
    static void Open(engine::SceneObject* popUp, bool playerWasShort);
};

}  // namespace game
