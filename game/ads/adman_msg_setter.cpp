/*
 * Listens to Adman::OnSendMsg while enabled and writes each message into the text widget found on
 * its own object, clearing it again after a positive `showSeconds`.
 */
#include "game/ads/adman_msg_setter.h"

#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/ui/text.h"
#include "game/ads/adman.h"

namespace game {

void AdmanMsgSetter::OnCreate() {
    msg = GetComponent<engine::Text>();
    if (msg == nullptr)
        engine::Log::Warning("AdmanMsgSetter on {} has no text; it stays idle", Object().name);
}

void AdmanMsgSetter::OnEnable() { Adman::OnSendMsg.Add<&AdmanMsgSetter::PrintMsg>(this); }

void AdmanMsgSetter::OnDisable() { Adman::OnSendMsg.Remove<&AdmanMsgSetter::PrintMsg>(this); }

void AdmanMsgSetter::PrintMsg(const std::string& text) {
    if (msg == nullptr) return;
    msg->text = text;
    if (showSeconds <= 0.0f) return;
    // A later message starts its own full time.
    CancelInvoke();
    // With `showSeconds` at 5, messages at 0 s and 3 s leave the second on screen until 8 s.
    Invoke([this] { msg->text.clear(); }, showSeconds);
}

}  // namespace game
