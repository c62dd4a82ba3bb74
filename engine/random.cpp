/*
 * Draws every number from one file-wide state of four 32-bit words, which Seed replaces whole and
 * each draw advances by one step. A result therefore depends on the seed and on how many draws
 * came before it, whichever function made them. Until Seed is called, the sequence is that of seed
 * 1.
 */
#include "engine/random.h"

namespace engine::Random {
namespace {

// xoshiro128** style generator: small, fast and the same on every platform, so seeds replay exactly.
struct Generator {
    std::uint32_t s[4];
    static std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
    std::uint32_t Next() {
        std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
        std::uint32_t t = s[1] << 9;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 11);
        return result;
    }
};

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

Generator MakeGenerator(std::uint64_t seed) {
    Generator g{};
    for (int i = 0; i < 4; i += 2) {
        std::uint64_t v = SplitMix(seed);
        g.s[i] = static_cast<std::uint32_t>(v);
        g.s[i + 1] = static_cast<std::uint32_t>(v >> 32);
    }
    return g;
}

Generator generator = MakeGenerator(1);

}  // namespace

void Seed(std::uint64_t seed) { generator = MakeGenerator(seed); }

int Range(int minInclusive, int maxExclusive) {
    // An empty range returns before drawing, so the sequence does not move. With 3 and 7 the span
    // is 4, and a draw of 10 gives 3 + 10 % 4 = 5.
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uint32_t span = static_cast<std::uint32_t>(maxExclusive - minInclusive);
    return minInclusive + static_cast<int>(generator.Next() % span);
}

float Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

// A float holds 24 bits exactly; dividing by the largest such value makes 1 reachable.
float Value() { return static_cast<float>(generator.Next() >> 8) / static_cast<float>((1u << 24) - 1); }

}  // namespace engine::Random
