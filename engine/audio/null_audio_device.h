#pragma once
// The device of headless runs: it opens nothing and plays nothing, but moves the voices on in real time,
// so a one-shot ends when it would have and the game sees the same voices playing as with a sound card.

#include "engine/audio/audio_device.h"

namespace engine {

class NullAudioDevice : public AudioDevice {
public:
    static constexpr int FRAME_RATE = 48000;

    int Open() override { return FRAME_RATE; }
    void Start(AudioMixer&) override {}
    void Close() override {}
    void Update(AudioMixer& mixer, float realSeconds) override;
    const char* Name() const override { return "none"; }

private:
    double pendingFrames_ = 0.0;  // the part of a frame not yet advanced
};

}  // namespace engine
