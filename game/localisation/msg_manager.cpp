/*
 * Thin senders over three events; after Reset, panels must subscribe again to receive anything.
 */
#include "game/localisation/msg_manager.h"

namespace game::MsgManager {

void SendMsg(const std::string& text) { OnShowMsg.Raise(text); }
void SendLevelUpMsg(const std::string& text) { OnLevelUpMsg.Raise(text); }
void SendCloseMsg() { OnCloseMsg.Raise(); }

void Reset() {
    OnShowMsg.Clear();
    OnLevelUpMsg.Clear();
    OnCloseMsg.Clear();
}

}  // namespace game::MsgManager
