#pragma once
// Keeps the mixer's output under full scale however many loud sounds pile up (a crash in the middle of
// the pack over the start tone and the music), without the crackle of hard clipping.
//
// A peak limiter with no look-ahead, so a mix that stays under its threshold leaves it bit for bit and
// with no delay. The gain comes from each frame's peak, the louder side of the pair: it falls within about
// a millisecond when a peak is over the threshold, is held while peaks keep coming (so a low note's own
// waves do not make it ripple), then rises back slowly. What the attack lets through in its first
// millisecond is bent smoothly towards a ceiling above a knee instead of being cut off. The gain glides
// from sample to sample, so the limiter itself never makes a step in the wave.
//
// Mixing-thread state: fixed members only, no allocation, no lock.

#include <cstdint>

namespace engine {

// What the limiter did since it was made (or last reset): for offline renders and tests, read while no
// other thread is mixing.
struct LimiterReport {
    std::uint64_t frames = 0;
    std::uint64_t limitedFrames = 0;  // frames played at a gain under 1
    std::uint64_t bentFrames = 0;     // frames that reached the knee and were bent towards the ceiling
    std::uint64_t overFrames = 0;     // frames whose sum was at or over full scale before the limiter
    float inputPeak = 0.0f;           // loudest sample of the sum it was given
    float outputPeak = 0.0f;          // loudest sample it gave out
    float lowestGain = 1.0f;
};

class OutputLimiter {
public:
    // Peaks are brought down to this level (about -1.4 dBFS)...
    static constexpr float THRESHOLD = 0.85f;
    // ...and anything the attack lets through past the knee is bent towards a ceiling a little under full
    // scale, so even a 16-bit output never reaches its last step.
    static constexpr float KNEE = 0.9f;
    static constexpr float CEILING = 0.98f;
    static constexpr float ATTACK_SECONDS = 0.001f;
    // Longer than one wave of the lowest note we play (about 50 Hz), so a loud bass note holds one gain.
    static constexpr float HOLD_SECONDS = 0.02f;
    static constexpr float RELEASE_SECONDS = 0.15f;
    // Nearer to 1 than this the gain is 1: the rest of the glide is far under one 16-bit step.
    static constexpr float UNITY_SNAP = 1e-5f;

    explicit OutputLimiter(int frameRate);

    // Limits `frames` interleaved stereo frames in place.
    void Process(float* stereo, int frames);

    float Gain() const { return static_cast<float>(gain_); }
    const LimiterReport& Report() const { return report_; }
    void ResetReport() { report_ = LimiterReport{}; }

private:
    void FollowPeak(float peak);
    static float Bend(float sample);

    // In double: a float glide towards 1 stalls a little under it, where each step is below the
    // resolution, and the mix would never come back untouched.
    double attack_;   // share of the gap to the target gain left after one frame, falling
    double release_;  // the same, rising
    int holdFrames_;
    double gain_ = 1.0;
    int holdLeft_ = 0;
    LimiterReport report_;
};

}  // namespace engine
