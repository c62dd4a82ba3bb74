#include "engine/audio/output_limiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "mix_buffer.h"

using namespace engine;
using audio_test::RATE;

namespace {

constexpr float TAU = 6.2831853f;

// One second of a sine of a whole number of hertz, so it loops without a seam.
std::unique_ptr<AudioClip> SineClip(int hertz, float amplitude) {
    std::vector<float> samples(RATE);
    for (int i = 0; i < RATE; ++i)
        samples[static_cast<std::size_t>(i)] =
            amplitude * std::sin(TAU * static_cast<float>(hertz) * static_cast<float>(i) / RATE);
    return std::make_unique<AudioClip>("Sine", RATE, std::move(samples));
}

struct Voice {
    const AudioClip* clip;
    float gain;
    float pan;
    int startBlock;
};

// Plays `voices` in one mixer, each starting at its block, in blocks of 256 frames as a sound card takes
// them; with `alone` every voice goes through a mixer of its own and the results are added in the order
// the mixer adds them: the sum as it would be with no limiter, as long as each voice alone stays quiet.
audio_test::StereoBlock Mix(const std::vector<Voice>& voices, int blocks, bool alone) {
    constexpr int BLOCK = 256;
    audio_test::StereoBlock out(blocks * BLOCK);
    std::vector<std::unique_ptr<AudioMixer>> mixers;
    for (std::size_t m = 0; m < (alone ? voices.size() : 1); ++m)
        mixers.push_back(std::make_unique<AudioMixer>(RATE));
    audio_test::StereoBlock block(BLOCK);
    for (int b = 0; b < blocks; ++b) {
        for (std::size_t v = 0; v < voices.size(); ++v)
            if (voices[v].startBlock == b)
                mixers[alone ? v : 0]->Play(*voices[v].clip, VoiceSettings{voices[v].gain, voices[v].pan, 1.0f},
                                            true);
        for (auto& mixer : mixers) {
            mixer->Mix(block.samples.data(), BLOCK);
            for (int i = 0; i < 2 * BLOCK; ++i) out.samples[static_cast<std::size_t>(2 * b * BLOCK + i)] += block.samples[static_cast<std::size_t>(i)];
        }
    }
    return out;
}

// A pile-up: two dozen loud voices from low to high, left to right, coming in one after another, whose
// sum reaches many times full scale.
TEST(OutputLimiterTest, APileUpOfLoudVoicesNeverPassesFullScaleAndTheGainOnlyGlides) {
    std::vector<std::unique_ptr<AudioClip>> clips;
    std::vector<Voice> voices;
    for (int v = 0; v < 24; ++v) {
        clips.push_back(SineClip(55 + 37 * v, 0.8f));
        voices.push_back(Voice{clips.back().get(), 0.9f, -1.0f + v / 12.0f, 2 * v});
    }
    const int blocks = 2 * RATE / 256;
    const audio_test::StereoBlock sum = Mix(voices, blocks, true);
    const audio_test::StereoBlock limited = Mix(voices, blocks, false);
    ASSERT_GT(sum.PeakLeft(), 4.0f) << "the pile-up is loud";

    EXPECT_LE(limited.PeakLeft(), OutputLimiter::CEILING);
    EXPECT_LE(limited.PeakRight(), OutputLimiter::CEILING);
    EXPECT_GT(limited.PeakLeft(), OutputLimiter::THRESHOLD) << "limited, not silenced";
    // Under the knee the output is the sum times the limiter's gain: that gain never jumps between
    // neighbouring samples (a one-millisecond attack moves it at most 1/48 of the way per sample at 48 kHz).
    float largestGainStep = 0.0f;
    for (int channel = 0; channel < 2; ++channel) {
        float previousGain = -1.0f;
        for (int i = 0; i < sum.Frames(); ++i) {
            const float in = sum.samples[static_cast<std::size_t>(2 * i + channel)];
            const float out = limited.samples[static_cast<std::size_t>(2 * i + channel)];
            if (std::abs(in) < 0.05f || std::abs(out) > OutputLimiter::KNEE) {
                previousGain = -1.0f;
                continue;
            }
            const float gain = out / in;
            if (previousGain >= 0.0f) largestGainStep = std::max(largestGainStep, std::abs(gain - previousGain));
            previousGain = gain;
        }
    }
    EXPECT_LT(largestGainStep, 0.025f);
}

TEST(OutputLimiterTest, AQuietMixPassesBitForBit) {
    auto low = SineClip(110, 0.45f);
    auto high = SineClip(990, 0.38f);
    const std::vector<Voice> voices = {{low.get(), 1.0f, 0.0f, 0}, {high.get(), 1.0f, 0.3f, 3}};
    const int blocks = RATE / 256;
    const audio_test::StereoBlock sum = Mix(voices, blocks, true);
    const audio_test::StereoBlock limited = Mix(voices, blocks, false);
    ASSERT_GT(sum.PeakLeft(), 0.7f);
    ASSERT_LT(sum.PeakLeft(), OutputLimiter::THRESHOLD);
    EXPECT_EQ(limited.samples, sum.samples);
}

// Feeds a stereo signal one frame at a time, noting the gain the limiter played each frame at.
std::vector<float> GainsFor(OutputLimiter& limiter, const std::vector<float>& mono) {
    std::vector<float> gains;
    for (float sample : mono) {
        float frame[2] = {sample, sample};
        limiter.Process(frame, 1);
        gains.push_back(limiter.Gain());
    }
    return gains;
}

std::vector<float> Sine(float hertz, float amplitude, float seconds) {
    std::vector<float> out(static_cast<std::size_t>(seconds * RATE));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = amplitude * std::sin(TAU * hertz * static_cast<float>(i) / RATE);
    return out;
}

// A loud burst, then a quiet passage: held down just after the burst, then back up gradually, and
// after a while untouched again.
TEST(OutputLimiterTest, TheGainRecoversGraduallyAfterALoudBurst) {
    OutputLimiter limiter(RATE);
    const std::vector<float> burst = Sine(440.0f, 3.0f, 0.3f);
    const float burstGain = GainsFor(limiter, burst).back();
    EXPECT_NEAR(burstGain, OutputLimiter::THRESHOLD / 3.0f, 0.01f);

    const std::vector<float> gains = GainsFor(limiter, Sine(440.0f, 0.3f, 3.0f));
    auto at = [&](float seconds) { return gains[static_cast<std::size_t>(seconds * RATE)]; };
    EXPECT_NEAR(at(0.01f), burstGain, 1e-6f) << "held for a moment";
    EXPECT_GT(at(0.2f), burstGain + 0.2f);
    EXPECT_LT(at(0.2f), 0.9f) << "not at once";
    EXPECT_GT(at(0.8f), 0.98f);
    EXPECT_EQ(at(2.5f), 1.0f) << "the quiet passage is left alone again";
    for (std::size_t i = 1; i < gains.size(); ++i) ASSERT_LE(std::abs(gains[i] - gains[i - 1]), 0.01f) << i;

    float quiet[2] = {0.3f, -0.2f};
    limiter.Process(quiet, 1);
    EXPECT_EQ(quiet[0], 0.3f);
    EXPECT_EQ(quiet[1], -0.2f);
}

// A loud low note keeps one gain across its waves instead of pumping with them, which would be heard as a
// buzz on the engines and the bass.
TEST(OutputLimiterTest, ALoudLowNoteIsHeldAtOneSteadyGain) {
    OutputLimiter limiter(RATE);
    const std::vector<float> gains = GainsFor(limiter, Sine(55.0f, 2.0f, 1.0f));
    const auto settled = gains.begin() + RATE / 2;
    const auto [lowest, highest] = std::minmax_element(settled, gains.end());
    EXPECT_NEAR(*lowest, OutputLimiter::THRESHOLD / 2.0f, 0.01f);
    EXPECT_LT(*highest - *lowest, 0.002f);
}

}  // namespace
