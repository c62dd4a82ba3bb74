/*
 * Stores the sound switches and tells listeners about each write. A click on a check box goes
 * through ChangeMusic or ChangeFx to the static setter, which saves and then raises the matching
 * event. The events carry no value, so a listener reads the setting back itself.
 */
#include "game/settings/settings_manager.h"

#include "engine/log.h"
#include "engine/ui/toggle.h"
#include "game/progression/serialization_manager.h"

namespace game {

bool SettingsManager::Music() { return SerializationManager::ReadFileBool(MUSIC_KEY, true); }

void SettingsManager::SetMusic(bool on) {
    // Saved before the event is raised: AudioSetter and SettingsSetter read the store again in
    // their handlers and would otherwise pick up the old value.
    SerializationManager::SaveFile(MUSIC_KEY, on);
    OnChangeMusic.Raise();
}

bool SettingsManager::Fx() { return SerializationManager::ReadFileBool(FX_KEY, true); }

void SettingsManager::SetFx(bool on) {
    SerializationManager::SaveFile(FX_KEY, on);
    OnChangeFx.Raise();
}

void SettingsManager::SetSkin() {
    // Showing the stored state is not a change: the boxes stay quiet.
    if (musicToggle != nullptr) musicToggle->SetIsOn(Music(), false);
    if (fxToggle != nullptr) fxToggle->SetIsOn(Fx(), false);
}

void SettingsManager::ChangeMusic(bool on) {
    engine::Log::Debug("ChangeMUSIC");
    SetMusic(on);
}

void SettingsManager::ChangeFx(bool on) {
    engine::Log::Debug("ChangeFX");
    SetFx(on);
}

void SettingsManager::OnEnable() {
    SetSkin();
    if (musicToggle != nullptr) musicToggle->OnValueChanged.Add<&SettingsManager::ChangeMusic>(this);
    if (fxToggle != nullptr) fxToggle->OnValueChanged.Add<&SettingsManager::ChangeFx>(this);
}

void SettingsManager::OnDisable() {
    if (musicToggle != nullptr) musicToggle->OnValueChanged.Remove<&SettingsManager::ChangeMusic>(this);
    if (fxToggle != nullptr) fxToggle->OnValueChanged.Remove<&SettingsManager::ChangeFx>(this);
}

// Drops the listeners of both events but leaves the stored settings alone.
void SettingsManager::Reset() {
    OnChangeMusic.Clear();
    OnChangeFx.Clear();
}

}  // namespace game
