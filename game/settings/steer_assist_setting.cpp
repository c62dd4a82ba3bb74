/*
 * Saves the assist switch before raising the event, so a listener that reads it back gets the new
 * value.
 */
#include "game/settings/steer_assist_setting.h"

#include "game/progression/serialization_manager.h"

namespace game {

bool SteerAssistSetting::IsEnabled() { return SerializationManager::ReadFileBool(KEY, true); }

void SteerAssistSetting::SetEnabled(bool on) {
    SerializationManager::SaveFile(KEY, on);
    NotifyChangeMode();
}

}  // namespace game
