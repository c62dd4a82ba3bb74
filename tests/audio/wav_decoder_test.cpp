/*
 * Feeds DecodeWav files built in memory and checks the samples, the rate and the reason given for
 * a refusal. WavBytes makes a valid 16-bit file, which most tests then patch at fixed offsets.
 * Those hold only while the format chunk starts at 12, the data chunk at 36 and the samples at 44.
 */
#include "engine/audio/wav_decoder.h"

#include <gtest/gtest.h>

#include <cstring>

#include "mix_buffer.h"

using namespace engine;
using audio_test::WavBytes;

namespace {

TEST(WavDecoderTest, ReadsSixteenBitMonoAtItsRate) {
    std::string problem;
    auto wav = DecodeWav(WavBytes({0, 16384, -32768, 32767}, 22050), problem);
    ASSERT_TRUE(wav) << problem;
    EXPECT_EQ(wav->frameRate, 22050);
    ASSERT_EQ(wav->samples.size(), 4u);
    EXPECT_FLOAT_EQ(wav->samples[1], 0.5f);
    EXPECT_FLOAT_EQ(wav->samples[2], -1.0f);
    // Samples are scaled by 32768, so the largest positive one gives 32767/32768, just short of 1,
    // hence the tolerance.
    EXPECT_NEAR(wav->samples[3], 1.0f, 1e-4f);
}

TEST(WavDecoderTest, FoldsStereoToMono) {
    std::string problem;
    auto wav = DecodeWav(WavBytes({16384, 0, -16384, -16384}, 44100, 2), problem);
    ASSERT_TRUE(wav) << problem;
    ASSERT_EQ(wav->samples.size(), 2u);
    // The channels of a frame are averaged: (16384 + 0) / 2 = 8192, and 8192/32768 = 0.25.
    EXPECT_FLOAT_EQ(wav->samples[0], 0.25f);
    EXPECT_FLOAT_EQ(wav->samples[1], -0.5f);
}

// Rewrites the format chunk of a 16-bit file to describe other sample formats.
std::string Reformatted(std::string bytes, std::uint16_t tag, std::uint16_t bits) {
    // Only the low byte of each two-byte field is written, so both values must stay below 256. The
    // other format fields keep their 16-bit values.
    bytes[20] = static_cast<char>(tag);
    bytes[34] = static_cast<char>(bits);
    return bytes;
}

TEST(WavDecoderTest, ReadsEightBitTwentyFourBitAndFloatSamples) {
    std::string problem;
    // Four bytes of data: 8 bit gives four samples, 24 bit one (and a spare byte), float one.
    std::string bytes = WavBytes({0, 0}, 8000);
    // Eight-bit samples are unsigned around 128: 0xC0 gives (192 - 128) / 128 = 0.5.
    std::memcpy(bytes.data() + 44, "\xC0\x80\x40\xFF", 4);
    auto eight = DecodeWav(Reformatted(bytes, 1, 8), problem);
    ASSERT_TRUE(eight) << problem;
    EXPECT_FLOAT_EQ(eight->samples[0], 0.5f);
    EXPECT_FLOAT_EQ(eight->samples[1], 0.0f);
    EXPECT_FLOAT_EQ(eight->samples[2], -0.5f);

    // Low byte first this is 0xC00000, negative in 24 bits: -4194304/8388608 = -0.5. The explicit
    // length matters because the literal begins with a zero byte.
    std::memcpy(bytes.data() + 44, "\x00\x00\xC0\x00", 4);
    auto twentyFour = DecodeWav(Reformatted(bytes, 1, 24), problem);
    ASSERT_TRUE(twentyFour) << problem;
    ASSERT_EQ(twentyFour->samples.size(), 1u);
    EXPECT_FLOAT_EQ(twentyFour->samples[0], -0.5f);

    const float quarter = 0.25f;
    std::memcpy(bytes.data() + 44, &quarter, 4);
    auto floats = DecodeWav(Reformatted(bytes, 3, 32), problem);
    ASSERT_TRUE(floats) << problem;
    EXPECT_FLOAT_EQ(floats->samples[0], 0.25f);
}

TEST(WavDecoderTest, SkipsChunksItDoesNotKnow) {
    std::string bytes = WavBytes({8192, 8192}, 22050);
    // The chunk declares 3 bytes but takes 4 with its padding, so the decoder must step over the
    // pad to find the data chunk. The literal is split because "abc" would otherwise be read as
    // more hex digits of the escape.
    bytes.insert(36, std::string("LIST\x03\x00\x00\x00"
                                 "abc\x00",
                                 12));  // odd size, padded
    std::string problem;
    auto wav = DecodeWav(bytes, problem);
    ASSERT_TRUE(wav) << problem;
    EXPECT_EQ(wav->samples.size(), 2u);
}

TEST(WavDecoderTest, RefusesDamagedOrUnplayableFilesWithAReason) {
    const std::string good = WavBytes({1, 2, 3, 4}, 22050);
    std::string fourChannels = good;
    fourChannels[22] = 4;
    std::string noRate = good;
    std::memset(noRate.data() + 24, 0, 4);
    // Keeps the 12-byte file header, then puts the data chunk ahead of the 24-byte format chunk.
    std::string dataFirst = good.substr(0, 12) + good.substr(36) + good.substr(12, 24);
    std::string compressed = Reformatted(good, 2, 4);
    // The cuts fall on chunk borders except at 50, which leaves 6 of the 8 data bytes.
    const std::pair<std::string, const char*> cases[] = {
        {"", "not a RIFF/WAVE"},
        {"OggS" + good.substr(4), "not a RIFF/WAVE"},
        {good.substr(0, 50), "past the end"},
        {good.substr(0, 36), "no sample data"},
        {good.substr(0, 12), "no format chunk"},
        {fourChannels, "channels"},
        {noRate, "frame rate"},
        {dataFirst, "before the format"},
        {compressed, "unsupported sample format"},
    };
    for (const auto& [bytes, reason] : cases) {
        // Fresh for each case, so a reason left by an earlier file cannot satisfy the search.
        std::string problem;
        EXPECT_FALSE(DecodeWav(bytes, problem)) << reason;
        EXPECT_NE(problem.find(reason), std::string::npos) << "got \"" << problem << "\", wanted " << reason;
    }
}

}  // namespace
