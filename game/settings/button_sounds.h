#pragma once
// The click of a button: plays `btnSound` once on the audio source of its own object each time the
// button there is clicked (pressing and releasing alone make no sound).

#include "engine/component.h"

namespace engine {
class AudioClip;
class AudioSource;
class Button;
}  // namespace engine

namespace game {

class ButtonSounds : public engine::Component {
public:
    const engine::AudioClip* btnSound = nullptr;
    engine::AudioSource* adsrc = nullptr;

    void PlayClick();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Button* button_ = nullptr;
};

}  // namespace game
