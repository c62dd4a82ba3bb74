/*
 * Turns the component's fields into mixer settings and keeps the handle of one tracked run. Play
 * replaces that run; OnLateFrame then recomputes the settings and sends a change only when they
 * differ from the last ones sent.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_clip.h"
#include "engine/transform.h"

namespace engine {

namespace {

bool Same(const VoiceSettings& a, const VoiceSettings& b) {
    return a.gain == b.gain && a.pan == b.pan && a.pitch == b.pitch;
}

}  // namespace

void AudioSource::Play() {
    // Comes before the null check, so Play without a clip still ends the earlier run.
    Stop();
    if (clip == nullptr) return;
    sent_ = Settings(1.0f);
    voice_ = Audio::Mixer().Play(*clip, sent_, loop);
}

void AudioSource::Stop() {
    Audio::Mixer().Stop(voice_);
    voice_ = {};
}

bool AudioSource::IsPlaying() const { return Audio::Mixer().IsPlaying(voice_); }

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    if (oneShot == nullptr) return;
    // The handle is dropped, so later setting changes, Stop and OnDisable do not reach this run.
    Audio::Mixer().Play(*oneShot, Settings(volumeScale), false);
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

void AudioSource::OnLateFrame() {
    if (!IsPlaying()) return;
    const VoiceSettings now = Settings(1.0f);
    if (Same(now, sent_)) return;  // a still source sends nothing
    Audio::Mixer().Change(voice_, now);
    sent_ = now;
}

void AudioSource::OnDisable() { Stop(); }

VoiceSettings AudioSource::Settings(float volumeScale) const {
    VoiceSettings settings{mute ? 0.0f : volume * volumeScale, 0.0f, pitch};
    if (spatial) {
        const SpatialMix mix =
            Spatialise(Audio::Listener(), GetTransform().Position(), minDistance, maxDistance);
        // Distance scales the volume: 0.5 at a distance gain of 0.4 gives 0.2.
        settings.gain *= mix.gain;
        settings.pan = mix.pan;
    }
    return settings;
}

}  // namespace engine
