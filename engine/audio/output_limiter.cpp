#include "engine/audio/output_limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The per-frame factor of a one-pole glide that covers 63 % of the way in `seconds`.
double GlideFactor(float seconds, int frameRate) {
    return std::exp(-1.0 / (static_cast<double>(seconds) * std::max(1, frameRate)));
}

}  // namespace

OutputLimiter::OutputLimiter(int frameRate)
    : attack_(GlideFactor(ATTACK_SECONDS, frameRate)),
      release_(GlideFactor(RELEASE_SECONDS, frameRate)),
      holdFrames_(static_cast<int>(HOLD_SECONDS * static_cast<float>(std::max(1, frameRate)))) {}

void OutputLimiter::Process(float* stereo, int frames) {
    for (int i = 0; i < frames; ++i) {
        float& left = stereo[2 * i];
        float& right = stereo[2 * i + 1];
        const float peak = std::max(std::abs(left), std::abs(right));
        FollowPeak(peak);
        const float gain = Gain();
        left = Bend(left * gain);
        right = Bend(right * gain);

        const float out = std::max(std::abs(left), std::abs(right));
        ++report_.frames;
        report_.limitedFrames += gain < 1.0f;
        report_.bentFrames += peak * gain > KNEE;
        report_.overFrames += peak >= 1.0f;
        report_.inputPeak = std::max(report_.inputPeak, peak);
        report_.outputPeak = std::max(report_.outputPeak, out);
        report_.lowestGain = std::min(report_.lowestGain, gain);
    }
}

// Down quickly towards the gain that puts this peak at the threshold; up slowly once no peak has asked
// for less for a hold time.
void OutputLimiter::FollowPeak(float peak) {
    const double target = peak > THRESHOLD ? static_cast<double>(THRESHOLD) / peak : 1.0;
    if (target < gain_) {
        gain_ = target + (gain_ - target) * attack_;
        holdLeft_ = holdFrames_;
    } else if (holdLeft_ > 0) {
        --holdLeft_;
    } else if (gain_ < 1.0) {
        gain_ = target + (gain_ - target) * release_;
        if (gain_ > 1.0 - UNITY_SNAP) gain_ = 1.0;
    }
}

// Unchanged up to the knee; above it a curve that leaves the knee at the same slope and flattens towards
// the ceiling, so loudness is kept in order and no step appears where the bend begins.
float OutputLimiter::Bend(float sample) {
    const float size = std::abs(sample);
    if (size <= KNEE) return sample;
    constexpr float room = CEILING - KNEE;
    const float bent = KNEE + room * std::tanh((size - KNEE) / room);
    return std::copysign(std::min(bent, CEILING), sample);
}

}  // namespace engine
