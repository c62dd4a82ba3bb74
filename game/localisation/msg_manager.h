#pragma once
// Carries short translated notices (upgrade refused, upgrade done, level up) from the code that
// composes them to the message panels on screen. Raising with no panel listening does nothing.

#include <string>

#include "engine/event.h"
#include "engine/static_state.h"

namespace game::MsgManager {

inline engine::Event<const std::string&> OnShowMsg;
inline engine::Event<const std::string&> OnLevelUpMsg;
inline engine::Event<> OnCloseMsg;

void SendMsg(const std::string& text);
void SendLevelUpMsg(const std::string& text);
void SendCloseMsg();

// Drops every subscriber (between tests).
void Reset();

inline const engine::StaticState::Registrar msgManagerReset{"MsgManager", &Reset};

}  // namespace game::MsgManager
