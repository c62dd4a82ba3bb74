#pragma once
// The engine's sound: one mixer, the device it plays through (the null device until the front end brings
// another), the clip library, master volume, the listener and fire-and-forget sounds at a point.
// Everything here is called on the game thread.

#include <memory>
#include <string_view>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/spatial_mix.h"

namespace engine {

class AudioClip;
class AudioDevice;

namespace Audio {

// Distances for sounds in the world, in metres, unless a source says otherwise.
constexpr float DEFAULT_MIN_DISTANCE = 1.0f;
constexpr float DEFAULT_MAX_DISTANCE = 500.0f;

// Closes the device in use and opens `device`; when it cannot open (no sound card, no server) the device
// logs why and the null device takes over. Voices carry on when the frame rate stays the same.
void UseDevice(std::unique_ptr<AudioDevice> device);
const AudioDevice& Device();
AudioMixer& Mixer();
// Once a frame, with the frame's real duration (the engine loop calls it).
void Update(float realSeconds);

// "Sounds/<name>.wav" under the resources, decoded on first use and kept for the whole run. A missing or
// broken file gives nullptr and one log line naming it; later loads of that name stay quiet.
const AudioClip* LoadClip(std::string_view name);

void SetMasterVolume(float volume);
float MasterVolume();

// The enabled AudioListener last switched on, else the main camera (its place taken once a frame, since
// finding it walks the scene), else the origin facing +z.
ListenerPose Listener();

// A one-shot of `clip` at a point in the world, placed for the listener where it starts (a short sound
// does not follow the listener). A null clip plays nothing.
VoiceHandle PlayClipAtPoint(const AudioClip* clip, Vector3 position, float volume = 1.0f,
                            float minDistance = DEFAULT_MIN_DISTANCE,
                            float maxDistance = DEFAULT_MAX_DISTANCE);

// Back to the start state for tests: the null device, a fresh mixer with no voices, full volume and an
// empty clip library (clips loaded before are gone: drop every pointer to them first).
void Reset();

}  // namespace Audio
}  // namespace engine
