#pragma once
// Mutes the audio source on its own object exactly while the player's setting for its kind of sound,
// music or sound effects, is off. It applies the setting when enabled and follows every later change.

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

    // An audio source on `object` that follows the setting of `type`. Add nothing to the source that
    // plays on enabling: a sound is started by code once the setting has been applied.
    static engine::AudioSource& AddSource(engine::SceneObject& object, AudioTypes type);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
