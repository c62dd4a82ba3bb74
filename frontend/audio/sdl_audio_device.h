#pragma once
// Plays the engine's mixer through SDL's default audio output: 48 kHz stereo float, with SDL converting
// to whatever the sound card takes. The mixer runs in SDL's callback, on SDL's audio thread.

#include <cstdint>

#include "engine/audio/audio_device.h"

namespace frontend {

class SdlAudioDevice : public engine::AudioDevice {
public:
    static constexpr int FRAME_RATE = 48000;
    // About 21 ms a block: short enough for a click to follow the press, long enough not to starve.
    static constexpr int BLOCK_FRAMES = 1024;

    SdlAudioDevice() = default;
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    int Open() override;
    void Start(engine::AudioMixer& mixer) override;
    void Close() override;
    void Update(engine::AudioMixer&, float) override {}
    const char* Name() const override { return "SDL"; }

private:
    static void Callback(void* self, std::uint8_t* stream, int bytes);

    std::uint32_t device_ = 0;
    bool ownsSubsystem_ = false;
    engine::AudioMixer* mixer_ = nullptr;  // read on the audio thread, set while the device is paused
};

}  // namespace frontend
