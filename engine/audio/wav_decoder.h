#pragma once
// Reads a RIFF/WAVE file: PCM 8, 16 or 24 bit or 32-bit float, mono or stereo. Stereo is folded to mono,
// since the mixer places every voice in the stereo field itself.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct DecodedWav {
    int frameRate = 0;
    std::vector<float> samples;  // mono, -1..1
};

// nullopt when the bytes are not a WAV file we can play; `problem` then says why, for the log.
std::optional<DecodedWav> DecodeWav(std::string_view bytes, std::string& problem);

}  // namespace engine
