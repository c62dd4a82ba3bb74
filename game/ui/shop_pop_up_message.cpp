/*
 * Sets a shop pop-up's two messages to opposite visibility before activating it, so it appears
 * with the right line; a null pop-up opens nothing.
 */
#include "game/ui/shop_pop_up_message.h"

#include "engine/scene_object.h"

namespace game {

void ShopPopUpMessage::Open(engine::SceneObject* popUp, bool playerWasShort) {
    if (popUp == nullptr) return;
    if (auto* message = popUp->GetComponent<ShopPopUpMessage>()) {
        if (message->shortMessage != nullptr) message->shortMessage->SetActive(playerWasShort);
        if (message->plainMessage != nullptr) message->plainMessage->SetActive(!playerWasShort);
    }
    popUp->SetActive(true);
}

}  // namespace game
