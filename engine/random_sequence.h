#pragma once
// A seeded sequence of random numbers of its own. Its numbers come from a fixed algorithm (xoshiro128**,
// seeded through SplitMix64) and its ranges are computed here rather than by the standard library's
// distributions, which differ from one standard library to the next: a seed gives the same numbers on
// every compiler and platform. Whoever needs draws that must not disturb another's (the scenery of a
// track, the weather of a race) keeps a sequence of its own.

#include <cstdint>

namespace engine {

class RandomSequence {
public:
    explicit RandomSequence(std::uint64_t seed = 1);

    void Seed(std::uint64_t seed);
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    float Value();

private:
    std::uint32_t Next();

    std::uint32_t state_[4];
};

}  // namespace engine
