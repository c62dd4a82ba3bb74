/*
 * Draws three on/off settings as buttons and flips them on a click. A click handler only writes
 * the opposite of the stored value; it does not touch the picture itself. The redraw comes back
 * through the change events, which all lead to SetSkin, so this component keeps no copy of the
 * switches that could go stale.
 */
#include "game/settings/settings_setter.h"

#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/localisation/sentence_id.h"
#include "game/localisation/sentences_reader.h"
#include "game/settings/settings_manager.h"
#include "game/vehicle/waypoint_seeker.h"

namespace game {

namespace {

// Picture and label are optional separately, so a switch that lacks one still shows its state in
// the other.
void ShowSwitch(engine::Image* button, engine::Text* label, bool on) {
    if (button != nullptr) button->sprite = on ? SettingsSetter::ON_SPRITE : SettingsSetter::OFF_SPRITE;
    if (label != nullptr)
        label->text = SentencesReader::Sentence(on ? SentenceId::SWITCH_ON : SentenceId::SWITCH_OFF);
}

// The images are what the scene links to, so the button is looked up on the image's own object;
// without one, the switch is display only.
template <auto Handler>
void BindClick(engine::Image* image, SettingsSetter* setter) {
    if (image == nullptr) return;
    if (auto* button = image->Object().GetComponent<engine::Button>()) button->OnClick.Add<Handler>(setter);
}

}  // namespace

void SettingsSetter::ButtonMusic() { SettingsManager::SetMusic(!SettingsManager::Music()); }

void SettingsSetter::ButtonSFx() { SettingsManager::SetFx(!SettingsManager::Fx()); }

void SettingsSetter::ButtonSteerHandler() { WaypointSeeker::SetEnabled(!WaypointSeeker::IsEnabled()); }

void SettingsSetter::SetSkin() {
    ShowSwitch(musicButton, musicText, SettingsManager::Music());
    ShowSwitch(sFxButton, sFxText, SettingsManager::Fx());
    ShowSwitch(steerHandlerButton, steerHandlerText, WaypointSeeker::IsEnabled());
}

void SettingsSetter::OnEnable() {
    SettingsManager::OnChangeMusic.Add<&SettingsSetter::SetSkin>(this);
    SettingsManager::OnChangeFx.Add<&SettingsSetter::SetSkin>(this);
    WaypointSeeker::OnChangeMode.Add<&SettingsSetter::SetSkin>(this);
    // Changes made while this was disabled were not heard, so the stored state is drawn afresh on
    // each enable.
    SetSkin();
}

void SettingsSetter::OnStart() {
    BindClick<&SettingsSetter::ButtonMusic>(musicButton, this);
    BindClick<&SettingsSetter::ButtonSFx>(sFxButton, this);
    BindClick<&SettingsSetter::ButtonSteerHandler>(steerHandlerButton, this);
}

void SettingsSetter::OnDisable() {
    SettingsManager::OnChangeMusic.Remove<&SettingsSetter::SetSkin>(this);
    SettingsManager::OnChangeFx.Remove<&SettingsSetter::SetSkin>(this);
    WaypointSeeker::OnChangeMode.Remove<&SettingsSetter::SetSkin>(this);
}

}  // namespace game
