#pragma once
// Plays a clip from a scene object: flat (2D, music and screen sounds) or placed in the world (3D) at its
// object's position for the listener. Changes to volume, pitch, mute or the object's place reach the voice
// once a frame; disabling the component stops it.

#include "engine/audio/audio.h"
#include "engine/component.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
public:
    const AudioClip* clip = nullptr;  // from Audio::LoadClip; nullptr plays nothing
    bool loop = false;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback speed
    bool mute = false;    // keeps playing, unheard, so unmuting carries on where the sound is
    bool playOnEnable = false;
    bool spatial = false;  // 3D: placed at the object's position
    float minDistance = Audio::DEFAULT_MIN_DISTANCE;
    float maxDistance = Audio::DEFAULT_MAX_DISTANCE;

    // From the start of the clip, stopping the run before.
    void Play();
    void Stop();
    bool IsPlaying() const;
    // A separate run of `oneShot` with this source's settings and place; it plays to its end on its own.
    void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1.0f);

    void OnEnable() override;
    void OnLateFrame() override;
    void OnDisable() override;

private:
    VoiceSettings Settings(float volumeScale) const;

    VoiceHandle voice_;
    VoiceSettings sent_;
};

}  // namespace engine
