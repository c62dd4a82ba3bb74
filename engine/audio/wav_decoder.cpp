/*
 * Walks the chunks after the 12-byte RIFF header, remembering the format chunk and decoding the
 * first data chunk that follows one. Other chunks are skipped by their size. The format is checked
 * before samples are read, because the sample readers rely on its width and channel count.
 * Failures return nullopt with the reason in `problem`.
 */
#include "engine/audio/wav_decoder.h"

#include <cstdint>
#include <cstring>

namespace engine {

namespace {

constexpr std::uint16_t FORMAT_PCM = 1;
constexpr std::uint16_t FORMAT_FLOAT = 3;
constexpr std::uint16_t FORMAT_EXTENSIBLE = 0xFFFE;
// Rates outside this range are damaged headers rather than sounds anyone recorded.
constexpr std::uint32_t MIN_FRAME_RATE = 1000;
constexpr std::uint32_t MAX_FRAME_RATE = 192000;

// Assembles little-endian bytes one at a time, so host byte order and the alignment of `p` do not
// matter. The top byte is widened to unsigned first to keep its shift out of an int's sign bit.
std::uint32_t ReadU32(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}
std::uint16_t ReadU16(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

struct Format {
    std::uint16_t tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t frameRate = 0;
    std::uint16_t bits = 0;
};

// Needs a format that Supported accepted, since any integer width other than 8 or 16 is read as 24
// bit. Float samples pass through unscaled and unclamped.
float ReadSample(const char* p, const Format& f) {
    if (f.tag == FORMAT_FLOAT) {
        float v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    switch (f.bits) {
        case 8:
            // 8-bit samples are unsigned with silence at 128, so 192 becomes 0.5.
            return (static_cast<float>(static_cast<unsigned char>(*p)) - 128.0f) / 128.0f;
        case 16:
            return static_cast<float>(static_cast<std::int16_t>(ReadU16(p))) / 32768.0f;
        default: {
            // 24 bit: placed in the top three bytes of a 32-bit word so the sign comes along.
            const auto* b = reinterpret_cast<const unsigned char*>(p);
            // Bytes 00 00 C0 become 0xC0000000, which is -0.5 after the signed conversion and
            // division.
            std::uint32_t word = (b[0] << 8) | (b[1] << 16) | (static_cast<std::uint32_t>(b[2]) << 24);
            return static_cast<float>(static_cast<std::int32_t>(word)) / 2147483648.0f;
        }
    }
}

bool Supported(const Format& f, std::string& problem) {
    bool pcm = f.tag == FORMAT_PCM && (f.bits == 8 || f.bits == 16 || f.bits == 24);
    bool floats = f.tag == FORMAT_FLOAT && f.bits == 32;
    if (!pcm && !floats) {
        problem =
            "unsupported sample format " + std::to_string(f.tag) + "/" + std::to_string(f.bits) + " bit";
        return false;
    }
    if (f.channels != 1 && f.channels != 2) {
        problem = std::to_string(f.channels) + " channels (mono or stereo only)";
        return false;
    }
    if (f.frameRate < MIN_FRAME_RATE || f.frameRate > MAX_FRAME_RATE) {
        problem = "frame rate " + std::to_string(f.frameRate) + " Hz";
        return false;
    }
    return true;
}

// Reads 16 bytes unconditionally, so the caller checks the size first. The extensible tag lies at
// bytes 24 and 25, hence the separate test for 26.
Format ParseFormat(const char* p, std::uint32_t size) {
    Format f;
    f.tag = ReadU16(p);
    f.channels = ReadU16(p + 2);
    f.frameRate = ReadU32(p + 4);
    f.bits = ReadU16(p + 14);
    if (f.tag == FORMAT_EXTENSIBLE && size >= 26) f.tag = ReadU16(p + 24);  // the sub-format GUID's head
    return f;
}

// Averages the channels, so 0.5 and -0.1 give 0.2. Leftover bytes short of a whole frame are
// dropped: 10 bytes of 16-bit stereo give 2 frames.
std::vector<float> DecodeSamples(const char* data, std::uint32_t size, const Format& f) {
    const std::size_t bytesPerSample = f.bits / 8;
    const std::size_t frameBytes = bytesPerSample * f.channels;
    const std::size_t frames = size / frameBytes;
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const char* frame = data + i * frameBytes;
        float sum = 0.0f;
        for (std::size_t c = 0; c < f.channels; ++c) sum += ReadSample(frame + c * bytesPerSample, f);
        samples[i] = sum / static_cast<float>(f.channels);
    }
    return samples;
}

}  // namespace

std::optional<DecodedWav> DecodeWav(std::string_view bytes, std::string& problem) {
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        problem = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    std::optional<Format> format;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const char* chunk = bytes.data() + at;
        const std::uint32_t size = ReadU32(chunk + 4);
        const std::size_t body = at + 8;
        // The loop condition keeps `body` within the file, so this subtraction cannot wrap,
        // whereas adding an untrusted size to `body` could where size_t is 32 bits.
        if (size > bytes.size() - body) {
            problem = "chunk runs past the end of the file";
            return std::nullopt;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            format = ParseFormat(chunk + 8, size);
            if (!Supported(*format, problem)) return std::nullopt;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!format) {
                problem = "sample data before the format chunk";
                return std::nullopt;
            }
            return DecodedWav{static_cast<int>(format->frameRate), DecodeSamples(chunk + 8, size, *format)};
        }
        // A 5-byte chunk at offset 12 has its body at 20, so the next header is at 26, not 25.
        at = body + size + (size & 1u);  // chunks are padded to an even length
    }
    // Reached once fewer than 8 bytes remain, too few for another chunk header.
    problem = format ? "no sample data" : "no format chunk";
    return std::nullopt;
}

}  // namespace engine
