/*
 * Forwards the free functions to one generator shared by all callers, seeded with 1 until Seed is
 * called, so each draw shifts later ones.
 */
#include "engine/random.h"

#include "engine/random_sequence.h"

namespace engine::Random {
namespace {

RandomSequence generator{1};

}  // namespace

void Seed(std::uint64_t seed) { generator.Seed(seed); }

int Range(int minInclusive, int maxExclusive) { return generator.Range(minInclusive, maxExclusive); }

float Range(float minInclusive, float maxInclusive) { return generator.Range(minInclusive, maxInclusive); }

float Value() { return generator.Value(); }

}  // namespace engine::Random
