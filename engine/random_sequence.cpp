/*
 * Expands a 64-bit seed into four 32-bit state words and derives integers and floats from them,
 * one Next step per draw. An empty integer range returns early and uses up no draw.
 */
#include "engine/random_sequence.h"

namespace engine {
namespace {

std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

RandomSequence::RandomSequence(std::uint64_t seed) { Seed(seed); }

void RandomSequence::Seed(std::uint64_t seed) {
    for (int i = 0; i < 4; i += 2) {
        // SplitMix advances the local seed, and its mix is one-to-one, so two zero outputs cannot
        // occur: the state is never all zero, which Next could not leave.
        const std::uint64_t v = SplitMix(seed);
        state_[i] = static_cast<std::uint32_t>(v);
        state_[i + 1] = static_cast<std::uint32_t>(v >> 32);
    }
}

std::uint32_t RandomSequence::Next() {
    const std::uint32_t result = Rotl(state_[1] * 5, 7) * 9;
    const std::uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 11);
    return result;
}

int RandomSequence::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const std::uint32_t span = static_cast<std::uint32_t>(maxExclusive - minInclusive);
    return minInclusive + static_cast<int>(Next() % span);
}

float RandomSequence::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

// The top 24 bits fit a float exactly; dividing by 16777215 lets both 0 and 1 come out.
float RandomSequence::Value() { return static_cast<float>(Next() >> 8) / static_cast<float>((1u << 24) - 1); }

}  // namespace engine
