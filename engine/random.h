#pragma once
// The game's random numbers: one seeded sequence (see RandomSequence) that the run seeds, so a headless
// run with a seed is reproducible. Draws that must not shift the race's keep a RandomSequence of their own.

#include <cstdint>

namespace engine::Random {

void Seed(std::uint64_t seed);
// Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
int Range(int minInclusive, int maxExclusive);
// Float in [minInclusive, maxInclusive].
float Range(float minInclusive, float maxInclusive);
// Float in [0, 1].
float Value();

}  // namespace engine::Random
