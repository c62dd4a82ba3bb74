#pragma once
// The game's random numbers: one seeded generator, so a headless run with a seed is reproducible.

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
