/*
 * Connects the engine's mixer to an SDL output device. Open prepares the device, Start hands over
 * the mixer and lets playback run, and from then on SDL calls Callback for each block until Close.
 * A failed Open logs a warning and returns 0 instead of a frame rate.
 */
#include "frontend/audio/sdl_audio_device.h"

#include <SDL.h>

#include <cstring>

#include "engine/audio/audio_mixer.h"
#include "engine/log.h"

namespace frontend {

SdlAudioDevice::~SdlAudioDevice() { Close(); }

int SdlAudioDevice::Open() {
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            engine::Log::Warning("No sound: SDL audio is not available ({})", SDL_GetError());
            return 0;
        }
        // Remembered so that Close shuts down the audio subsystem only if this object started it.
        ownsSubsystem_ = true;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = FRAME_RATE;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = BLOCK_FRAMES;
    wanted.callback = &SdlAudioDevice::Callback;
    wanted.userdata = this;
    // No changes allowed: SDL converts for the card, so the mixer always runs at one rate.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
        engine::Log::Warning("No sound: the audio output did not open ({})", SDL_GetError());
        // Undoes the subsystem start above, so a failed Open leaves nothing behind.
        Close();
        return 0;
    }
    return FRAME_RATE;
}

void SdlAudioDevice::Start(engine::AudioMixer& mixer) {
    // SDL opens devices paused, so the mixer is in place before the first callback can need it.
    mixer_ = &mixer;
    if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
}

void SdlAudioDevice::Close() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);  // returns once the callback has finished
    device_ = 0;
    mixer_ = nullptr;
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsSubsystem_ = false;
}

void SdlAudioDevice::Callback(void* self, std::uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    auto* frames = reinterpret_cast<float*>(stream);
    // A stereo float frame takes 8 bytes, so a block of 8192 bytes asks for 1024 frames.
    const int count = bytes / static_cast<int>(2 * sizeof(float));
    if (device->mixer_ == nullptr) {
        // All-zero float samples are silence; without this the block would play whatever the
        // buffer held.
        std::memset(stream, 0, static_cast<std::size_t>(bytes));
        return;
    }
    device->mixer_->Mix(frames, count);
}

}  // namespace frontend
