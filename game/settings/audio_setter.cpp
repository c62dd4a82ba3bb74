/*
 * Ties an audio source's mute flag to a stored on/off setting. OnCreate caches the setting and
 * subscribes to its change event; each event runs ReadSetting, which refreshes the cache and, on
 * an active component, the source too. A change that arrives while the component is inactive waits
 * in the cache until OnEnable applies it.
 */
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

bool StoredSetting(AudioTypes type) {
    return type == AudioTypes::Music ? SettingsManager::Music() : SettingsManager::Fx();
}

}  // namespace

void AudioSetter::SetAudio() {
    if (myAudio != nullptr) myAudio->mute = !on_;
}

void AudioSetter::ReadSetting() {
    on_ = StoredSetting(audioType);
    if (IsActiveAndEnabled()) SetAudio();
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
    on_ = StoredSetting(audioType);
    // OnDestroy picks the event by audioType again, so the type must stay the same from here on
    // for Remove to reach this subscription.
    ChangeEventOf(audioType).Add<&AudioSetter::ReadSetting>(this);
}

void AudioSetter::OnEnable() { SetAudio(); }

void AudioSetter::OnDestroy() { ChangeEventOf(audioType).Remove<&AudioSetter::ReadSetting>(this); }

}  // namespace game
