/*
 * Turns each frame's duration into whole mixer frames, carrying the fraction over so that rounding
 * does not add up.
 */
#include "engine/audio/null_audio_device.h"

#include <cmath>

#include "engine/audio/audio_mixer.h"

namespace engine {

void NullAudioDevice::Update(AudioMixer& mixer, float realSeconds) {
    // Written as a negation so NaN is turned away too; it would stay in pendingFrames_ for good.
    if (!(realSeconds > 0.0f)) return;
    pendingFrames_ += static_cast<double>(realSeconds) * mixer.FrameRate();
    const double whole = std::floor(pendingFrames_);
    pendingFrames_ -= whole;
    mixer.Advance(static_cast<int>(whole));
}

}  // namespace engine
