#include "game/ui/msg_timeout.h"

#include "engine/scene_object.h"
#include "game/localisation/msg_manager.h"

namespace game {

void MsgTimeout::OnEnable() {
    MsgManager::OnShowMsg.Add<&MsgTimeout::MessageShown>(this);
    MsgManager::OnLevelUpMsg.Add<&MsgTimeout::MessageShown>(this);
}

void MsgTimeout::OnDisable() {
    MsgManager::OnShowMsg.Remove<&MsgTimeout::MessageShown>(this);
    MsgManager::OnLevelUpMsg.Remove<&MsgTimeout::MessageShown>(this);
    CancelInvoke();
}

// Each message has the whole time: the wait for an earlier one is dropped.
void MsgTimeout::MessageShown(const std::string&) {
    CancelInvoke();
    Invoke(
        [this] {
            if (panel != nullptr) panel->SetActive(false);
        },
        seconds);
}

}  // namespace game
