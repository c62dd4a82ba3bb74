#pragma once
// Copies of a few curves' keys side by side in one block, for code that evaluates several small curves
// every physics step (a car's acceleration, steering, grip and downforce curves). Each curve keeps its
// keys in an allocation of its own, so a step that evaluates six of them reads as many scattered places,
// most of them cache misses once the rest of the step has passed over the cache; copied together, in the
// order given, the keys of all of them fill a few neighbouring lines. The copy holds the same keys and is
// evaluated by the same arithmetic, so every answer is the curve's own to the bit.
//
// The copies are checked against the curves on every evaluation, but cheaply: while no curve anywhere
// has changed (Curve::LatestVersion), nothing is read from the curves at all.

#include <array>
#include <cstdint>
#include <span>

#include "engine/curve.h"

namespace engine {

class CurvePack {
public:
    static constexpr int MAX_CURVES = 8;
    static constexpr int MAX_KEYS = 48;

    // `curves()[index]` at `time`, from the copies (made again first if a curve has changed since).
    // `curves` gives the span of curves, the same ones in the same order every call; it is only asked
    // for when something changed. Curves beyond the pack's room are evaluated where they are.
    template <class Curves>
    float Evaluate(const Curves& curves, int index, float time) {
        if (Curve::LatestVersion() != checkedAt_) Refresh(curves());
        if (!fits_) return curves()[static_cast<std::size_t>(index)]->Evaluate(time);
        const Range range = ranges_[static_cast<std::size_t>(index)];
        return EvaluateKeys(std::span<const Key>(keys_.data() + range.first, range.count), time);
    }

private:
    struct Range {
        std::uint16_t first = 0, count = 0;
    };

    void Refresh(std::span<const Curve* const> curves);
    bool Holds(std::span<const Curve* const> curves) const;

    std::uint64_t checkedAt_ = 0;  // Curve::LatestVersion when the copies were last found current
    bool fits_ = false;
    bool warned_ = false;  // the curves did not fit once: said so in the log
    std::array<Range, MAX_CURVES> ranges_{};
    // Not aligned to a line on purpose: the padding it takes in the owner moves misses onto its other
    // fields (measured in the car's step).
    std::array<Key, MAX_KEYS> keys_{};
    std::array<std::uint64_t, MAX_CURVES> versions_{};  // each curve's version when it was copied
};

}  // namespace engine
