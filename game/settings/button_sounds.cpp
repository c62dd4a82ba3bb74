/*
 * Turns a button's clicks into a one-shot sound: both components are looked up once at creation,
 * and the handler is subscribed only between OnEnable and OnDisable.
 */
#include "game/settings/button_sounds.h"

#include "engine/audio/audio_source.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"

namespace game {

void ButtonSounds::PlayClick() {
    if (adsrc != nullptr) adsrc->PlayOneShot(btnSound);
}

void ButtonSounds::OnCreate() {
    adsrc = GetComponent<engine::AudioSource>();
    button_ = GetComponent<engine::Button>();
}

void ButtonSounds::OnEnable() {
    if (button_ != nullptr) button_->OnClick.Add<&ButtonSounds::PlayClick>(this);
}

void ButtonSounds::OnDisable() {
    if (button_ != nullptr) button_->OnClick.Remove<&ButtonSounds::PlayClick>(this);
}

}  // namespace game
