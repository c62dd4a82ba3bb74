/*
 * Keeps one shared pointer: enabling overwrites it, and disabling clears it only if it still names
 * this listener.
 */
#include "engine/audio/audio_listener.h"

namespace engine {

namespace {
AudioListener* current = nullptr;
}

AudioListener* AudioListener::Current() { return current; }

void AudioListener::OnEnable() { current = this; }

void AudioListener::OnDisable() {
    if (current == this) current = nullptr;
}

}  // namespace engine
