/*
 * Subscribes one handler to both kinds of notice, so a newer one replaces the text of whichever
 * came before.
 */
#include "game/localisation/msg_setter.h"

#include "engine/scene_object.h"
#include "engine/ui/text.h"
#include "game/localisation/msg_manager.h"

namespace game {

void MsgSetter::OnEnable() {
    MsgManager::OnShowMsg.Add<&MsgSetter::ShowMsg>(this);
    MsgManager::OnLevelUpMsg.Add<&MsgSetter::ShowMsg>(this);
}

void MsgSetter::OnDisable() {
    MsgManager::OnShowMsg.Remove<&MsgSetter::ShowMsg>(this);
    MsgManager::OnLevelUpMsg.Remove<&MsgSetter::ShowMsg>(this);
}

// Sets the text before activating the panel, so it does not open on the previous notice.
void MsgSetter::ShowMsg(const std::string& text) {
    if (msg != nullptr) msg->text = text;
    if (MsgPanel != nullptr) MsgPanel->SetActive(true);
}

}  // namespace game
