#pragma once
// Mutes the audio source on its own object exactly while the player's setting for its kind of sound,
// music or sound effects, is off. It applies the setting when enabled and follows every later change.
// The setting is read from the save once, when created, and then kept up to date by the change events
// for the component's whole life, so a source shown and hidden during a race reads no file.

#include "engine/component.h"

namespace engine {
class AudioSource;
class SceneObject;
}  // namespace engine

namespace game {

enum class AudioTypes { Music = 0, SFx = 1 };

class AudioSetter : public engine::Component {
public:
    explicit AudioSetter(AudioTypes type = AudioTypes::SFx) : audioType(type) {}

    AudioTypes audioType;
    engine::AudioSource* myAudio = nullptr;

    void SetAudio();
    void ReadSetting();

    // An audio source on `object` that follows the setting of `type`. Add nothing to the source that
    // plays on enabling: a sound is started by code once the setting has been applied.
    static engine::AudioSource& AddSource(engine::SceneObject& object, AudioTypes type);

    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool on_ = true;
};

}  // namespace game
