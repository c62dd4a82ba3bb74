/*
 * Checks the saved-object codec from both sides, using byte streams assembled by hand so that an
 * encoder and decoder sharing the same mistake cannot pass. Fixtures built with the chained
 * Builder calls go to the decoder, and the float fixture is also compared byte for byte with the
 * encoder's output. Further tests send values out and back, cut valid streams at each length, and
 * feed streams with a single rule broken. The closing test covers the Base64 layer on its own,
 * including the text it must refuse.
 */
#include "game/progression/nrbf_codec.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "game/progression/base64.h"

using game::SavedObject;
using game::StringList;
namespace NrbfCodec = game::NrbfCodec;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds records by hand from the published layout, independently of the encoder.
struct Builder {
    Bytes b;
    // Each appending call returns the same builder, so a chain reads in stream order; reordering
    // calls changes the bytes.
    Builder& U8(std::uint8_t v) {
        b.push_back(v);
        return *this;
    }
    Builder& I32(std::int32_t v) {
        // Writes the low byte first, so 300 becomes 2C 01 00 00. The shift works on the unsigned
        // value, which makes -1 four FF bytes.
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        return *this;
    }
    Builder& Str(const std::string& s) {
        // Names here stay below 128 bytes except the list's type name, which needs two length bytes.
        if (s.size() < 128) {
            U8(static_cast<std::uint8_t>(s.size()));
        } else {
            // The length goes out in groups of seven bits, low group first, with the top bit
            // meaning that another byte follows. A length of 200 gives 0xC8 and then 0x01. Two
            // bytes are enough up to 16383.
            U8(static_cast<std::uint8_t>(0x80 | (s.size() & 0x7F)))
                .U8(static_cast<std::uint8_t>(s.size() >> 7));
        }
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    // The first number is the root object's id. It has to match the id 1 that the class records in
    // these tests carry.
    Builder& Header() { return U8(0x00).I32(1).I32(-1).I32(1).I32(0); }
    // Describes three members as a string array and two 32-bit integers, then gives their values.
    // The array is only a reference to id 2 here, so callers must append an array record with that
    // id. Only the size varies, which lets a test make it disagree with the array.
    Builder& ListClass(std::int32_t size) {
        return U8(0x04)
            .I32(1)
            .Str(NrbfCodec::STRING_LIST_TYPE)
            .I32(3)
            .Str("_items")
            .Str("_size")
            .Str("_version")
            .U8(6)
            .U8(0)
            .U8(0)
            .U8(8)
            .U8(8)
            .U8(0x09)
            .I32(2)
            .I32(size)
            .I32(11);
    }
};

Bytes FloatFixture(float value) {
    Builder f;
    f.Header().U8(0x04).I32(1).Str("System.Single").I32(1).Str("m_value").U8(0).U8(11);
    // The float travels as its raw bits through the integer writer, and the last byte is the end
    // record that closes a stream.
    f.I32(static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(value))).U8(0x0B);
    return f.b;
}

// A list of three whose array has eight slots: a repeated text by reference, a null inside the list,
// and a tail of nulls in all three null records.
Bytes ListFixture() {
    Builder f;
    // The size of 4 covers Rosa, null, Rosa and Iker. The remaining slots are nulls written as 2 +
    // 1 + 1, which brings the array to its declared eight.
    f.Header().ListClass(4);
    f.U8(0x11).I32(2).I32(8);
    f.U8(0x06).I32(3).Str("Rosa");
    f.U8(0x0A);
    f.U8(0x09).I32(3);
    f.U8(0x06).I32(4).Str("Iker");
    f.U8(0x0D).U8(2);
    f.U8(0x0E).I32(1);
    f.U8(0x0A);
    f.U8(0x0B);
    return f.b;
}

TEST(NrbfCodec, EncodesABoxedSingleWithThePublishedLayout) {
    EXPECT_EQ(NrbfCodec::EncodeSingle(0.25f), FloatFixture(0.25f));
    EXPECT_EQ(NrbfCodec::Decode(FloatFixture(20.0f)), SavedObject{20.0f});
}

TEST(NrbfCodec, FloatKeepsItsExactBits) {
    const std::uint32_t patterns[] = {0x00000000u, 0x80000000u, 0x00000001u, 0x7F7FFFFFu, 0x7F800000u,
                                      0xFF800000u, 0x7FC00001u, 0x7F800001u, 0x3E800000u, 0xBDCCCCCDu};
    for (std::uint32_t bits : patterns) {
        auto decoded = NrbfCodec::Decode(NrbfCodec::EncodeSingle(std::bit_cast<float>(bits)));
        ASSERT_TRUE(decoded && std::holds_alternative<float>(*decoded)) << std::hex << bits;
        // Bits are compared rather than floats, because NaN is unequal to itself and negative zero
        // equals positive zero.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(std::get<float>(*decoded)), bits) << std::hex << bits;
    }
}

TEST(NrbfCodec, ReadsListWithNullTailAndRepeatedReferences) {
    std::string error;
    auto decoded = NrbfCodec::Decode(ListFixture(), &error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(*decoded, (SavedObject{StringList{"Rosa", std::nullopt, "Rosa", "Iker"}}));
}

TEST(NrbfCodec, ListRoundTripsThroughTheEncoder) {
    // The 300-entry lists go past 255, the largest run that a null record with a one-byte count
    // can hold. The repeated "a" and the null in the middle exercise references and gaps.
    const StringList lists[] = {{},
                                {"a"},
                                {"", "é", std::nullopt, "a", "a"},
                                StringList(300, std::string("x")),
                                StringList(300, std::nullopt)};
    for (const StringList& list : lists) {
        // A capacity larger than the list adds spare slots, which must not come back as entries.
        // The extra 400 also makes a null tail longer than 255.
        for (int capacity : {-1, static_cast<int>(list.size()) + 1, static_cast<int>(list.size()) + 400}) {
            std::string error;
            auto decoded = NrbfCodec::Decode(NrbfCodec::EncodeStringList(list, capacity), &error);
            ASSERT_TRUE(decoded) << error;
            EXPECT_EQ(*decoded, SavedObject{list});
        }
    }
}

TEST(NrbfCodec, EveryTruncationIsRefused) {
    for (const Bytes& whole : {FloatFixture(1.5f), ListFixture()}) {
        // Stops one short of the full length, so the longest cut lacks nothing but the end record.
        for (std::size_t n = 0; n < whole.size(); ++n) {
            Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
            EXPECT_FALSE(NrbfCodec::Decode(cut)) << "length " << n;
        }
    }
}

// Each stream must be refused with a non-empty message, so a caller can report why a save was
// rejected.
TEST(NrbfCodec, RefusesShapesAndLengthsItDoesNotKnow) {
    auto withTrailingByte = [] {
        Bytes b = FloatFixture(1.0f);
        b.push_back(0);
        return b;
    }();
    auto hugeString = [] {
        Builder f;
        f.Header().U8(0x04).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x07);  // 2^31-1 bytes claimed
        return f.b;
    }();
    auto overlongLength = [] {
        Builder f;
        // The fifth length byte supplies bits 28 and up, so 0x10 there means 2^32, one more than
        // 32 bits can hold.
        f.Header().U8(0x04).I32(1).U8(0x80).U8(0x80).U8(0x80).U8(0x80).U8(0x10);  // past 32 bits
        return f.b;
    }();
    auto hugeArray = [] {
        Builder f;
        // Claims 2^31-1 slots and supplies none, so the count has to be refused without first
        // filling an array of that size.
        f.Header().ListClass(0).U8(0x11).I32(2).I32(std::numeric_limits<std::int32_t>::max()).U8(0x0B);
        return f.b;
    }();
    auto hugeNullRun = [] {
        Builder f;
        // A run of a million nulls must not spill over an array of two slots.
        f.Header().ListClass(0).U8(0x11).I32(2).I32(2).U8(0x0E).I32(1000000).U8(0x0B);
        return f.b;
    }();
    auto sizeBeyondArray = [] {
        Builder f;
        // The array itself is complete, with two nulls in two slots; only the list size of 3 is
        // wrong.
        f.Header().ListClass(3).U8(0x11).I32(2).I32(2).U8(0x0D).U8(2).U8(0x0B);
        return f.b;
    }();
    auto negativeSize = [] {
        Builder f;
        f.Header().ListClass(-1).U8(0x11).I32(2).I32(0).U8(0x0B);
        return f.b;
    }();
    auto forwardReference = [] {
        Builder f;
        // Id 3 has not been given to any string when the reference is read, so there is nothing to
        // resolve it to.
        f.Header().ListClass(1).U8(0x11).I32(2).I32(1).U8(0x09).I32(3).U8(0x0B);
        return f.b;
    }();
    auto duplicateId = [] {
        Builder f;
        f.Header().ListClass(2).U8(0x11).I32(2).I32(2).U8(0x06).I32(3).Str("a").U8(0x06).I32(3).Str("b").U8(
            0x0B);
        return f.b;
    }();
    auto otherType = [] {
        Builder f;
        // A complete stream for another type, with all eight value bytes present, so the refusal
        // comes from the type and not from a short read.
        f.Header().U8(0x04).I32(1).Str("System.Double").I32(1).Str("m_value").U8(0).U8(6);
        f.I32(0).I32(0).U8(0x0B);
        return f.b;
    }();
    auto wrongPrimitive = [] {
        Builder f;
        // The class name is the accepted one, but its member is declared as a 32-bit integer.
        f.Header().U8(0x04).I32(1).Str("System.Single").I32(1).Str("m_value").U8(0).U8(8).I32(1).U8(0x0B);
        return f.b;
    }();
    auto classWithLibrary = [] {
        Builder f;
        f.Header().U8(0x0C).I32(2).Str("Evil, Version=1.0").U8(0x05).I32(1).Str("Evil.Type");
        return f.b;
    }();
    auto objectInsteadOfString = [] {
        Builder f;
        f.Header().ListClass(1).U8(0x11).I32(2).I32(1).U8(0x04).I32(3).U8(0x0B);
        return f.b;
    }();
    const std::pair<const char*, Bytes> cases[] = {
        {"empty", {}},
        {"trailing byte", withTrailingByte},
        {"string length past the end", hugeString},
        {"length over 32 bits", overlongLength},
        {"array length", hugeArray},
        {"null run past the array", hugeNullRun},
        {"size beyond array", sizeBeyondArray},
        {"negative size", negativeSize},
        {"forward reference", forwardReference},
        {"duplicate id", duplicateId},
        {"other type", otherType},
        {"wrong primitive", wrongPrimitive},
        {"library and class record", classWithLibrary},
        {"object in a string array", objectInsteadOfString},
    };
    for (const auto& [name, bytes] : cases) {
        std::string error;
        EXPECT_FALSE(NrbfCodec::Decode(bytes, &error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

TEST(Base64, EncodesAndDecodesStrictly) {
    // One, two and three input bytes give two, one and no padding characters. The last pair
    // produces both '+' and '/', the two symbols outside letters and digits.
    const std::pair<Bytes, const char*> known[] = {
        {{}, ""}, {{'f'}, "Zg=="}, {{'f', 'o'}, "Zm8="}, {{'f', 'o', 'o'}, "Zm9v"}, {{0xFB, 0xFF}, "+/8="}};
    for (const auto& [bytes, text] : known) {
        EXPECT_EQ(game::Base64::Encode(bytes), text);
        EXPECT_EQ(game::Base64::Decode(text), bytes) << text;
    }
    // Whitespace is accepted around the text but not within it, as "Zm 9v" and the two-line case
    // below show.
    EXPECT_EQ(game::Base64::Decode(" Zm9v\n"), (Bytes{'f', 'o', 'o'}));
    // Forms OpenSSL's decoder would take on its own: padding inside, trailing '-' it strips.
    for (const char* bad : {"Zm9", "Zm=v", "Z===", "Zm9v!", "Zm 9v", "====", "Zg==Zg==", "Zm9v----", "Zm9-",
                            "=Zm9", "Zm9v\nZm9v"})
        EXPECT_FALSE(game::Base64::Decode(bad)) << bad;
}

}  // namespace
