#include "game/settings/audio_setter.h"

#include "engine/audio/audio_source.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "game/settings/settings_manager.h"

namespace game {

namespace {

engine::Event<>& ChangeEventOf(AudioTypes type) {
    return type == AudioTypes::Music ? SettingsManager::OnChangeMusic : SettingsManager::OnChangeFx;
}

}  // namespace

void AudioSetter::SetAudio() {
    if (myAudio == nullptr) return;
    const bool on = audioType == AudioTypes::Music ? SettingsManager::Music() : SettingsManager::Fx();
    myAudio->mute = !on;
}

engine::AudioSource& AudioSetter::AddSource(engine::SceneObject& object, AudioTypes type) {
    auto& source = object.AddComponent<engine::AudioSource>();
    object.AddComponent<AudioSetter>(type);
    return source;
}

void AudioSetter::OnCreate() {
    myAudio = GetComponent<engine::AudioSource>();
    if (myAudio == nullptr)
        engine::Log::Warning("AudioSetter on {} has no audio source to mute", Object().name);
}

void AudioSetter::OnEnable() {
    SetAudio();
    ChangeEventOf(audioType).Add<&AudioSetter::SetAudio>(this);
}

void AudioSetter::OnDisable() { ChangeEventOf(audioType).Remove<&AudioSetter::SetAudio>(this); }

}  // namespace game
