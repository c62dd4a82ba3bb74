#pragma once
// Renders the mixer into memory for the audio tests: stereo blocks to measure, clips of known samples
// and WAV files built byte by byte.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"

namespace audio_test {

inline constexpr int RATE = 48000;

struct StereoBlock {
    explicit StereoBlock(int frames) : samples(static_cast<std::size_t>(2 * frames)) {}
    int Frames() const { return static_cast<int>(samples.size() / 2); }
    float Left(int frame) const { return samples[static_cast<std::size_t>(2 * frame)]; }
    float Right(int frame) const { return samples[static_cast<std::size_t>(2 * frame + 1)]; }
    // Loudest absolute sample of one channel (0 left, 1 right) over [from, to).
    float Peak(int channel, int from, int to) const {
        float peak = 0.0f;
        for (int i = from; i < to; ++i)
            peak = std::max(peak, std::abs(samples[static_cast<std::size_t>(2 * i + channel)]));
        return peak;
    }
    float PeakLeft() const { return Peak(0, 0, Frames()); }
    float PeakRight() const { return Peak(1, 0, Frames()); }
    bool Silent() const { return PeakLeft() == 0.0f && PeakRight() == 0.0f; }
    // Frames up to and including the last one that makes any sound.
    int SoundingFrames() const {
        for (int i = Frames() - 1; i >= 0; --i)
            if (Left(i) != 0.0f || Right(i) != 0.0f) return i + 1;
        return 0;
    }
    std::vector<float> samples;
};

inline StereoBlock Render(engine::AudioMixer& mixer, int frames) {
    StereoBlock block(frames);
    mixer.Mix(block.samples.data(), frames);
    return block;
}

inline std::unique_ptr<engine::AudioClip> ConstantClip(int frames, float value, int rate = RATE) {
    return std::make_unique<engine::AudioClip>("Constant", rate,
                                               std::vector<float>(static_cast<std::size_t>(frames), value));
}

// A canonical PCM WAV file; `samples` are interleaved when there are two channels.
inline std::string WavBytes(const std::vector<std::int16_t>& samples, int rate, int channels = 1) {
    auto u32 = [](std::string& out, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [](std::string& out, std::uint16_t v) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>(v >> 8);
    };
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    u32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    u32(out, 16);
    u16(out, 1);
    u16(out, static_cast<std::uint16_t>(channels));
    u32(out, static_cast<std::uint32_t>(rate));
    u32(out, static_cast<std::uint32_t>(rate * channels * 2));
    u16(out, static_cast<std::uint16_t>(channels * 2));
    u16(out, 16);
    out += "data";
    u32(out, dataBytes);
    for (std::int16_t s : samples) u16(out, static_cast<std::uint16_t>(s));
    return out;
}

}  // namespace audio_test
