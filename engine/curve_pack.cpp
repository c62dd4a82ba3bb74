/*
 * Copies the keys of several curves end to end into one store and repeats the copy only when
 * needed: Refresh asks Holds whether the recorded versions still match, and if not, measures the
 * set before copying it.
 */
#include "engine/curve_pack.h"

#include <algorithm>

#include "engine/log.h"

namespace engine {

// Versions are compared by position, so a different curve in a slot fails just as an edited one
// does.
bool CurvePack::Holds(std::span<const Curve* const> curves) const {
    if (!fits_) return false;
    for (std::size_t i = 0; i < curves.size(); ++i)
        if (curves[i]->Version() != versions_[i]) return false;
    return true;
}

void CurvePack::Refresh(std::span<const Curve* const> curves) {
    checkedAt_ = Curve::LatestVersion();
    if (Holds(curves)) return;
    std::size_t total = 0;
    for (const Curve* curve : curves) total += curve->Keys().size();
    // Checked before any write; while false, Holds fails too, so each later Refresh measures
    // again.
    fits_ = curves.size() <= ranges_.size() && total <= keys_.size();
    if (!fits_) {
        if (warned_) return;
        warned_ = true;
        Log::Warning("CurvePack: {0} curves with {1} keys do not fit; evaluating them in place", curves.size(),
                     total);
        return;
    }
    std::size_t next = 0;
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const std::vector<Key>& keys = curves[i]->Keys();
        // Start and count: curves of 3 and 2 keys get {0, 3} and {3, 2}.
        ranges_[i] = {static_cast<std::uint16_t>(next), static_cast<std::uint16_t>(keys.size())};
        std::ranges::copy(keys, keys_.begin() + static_cast<std::ptrdiff_t>(next));
        versions_[i] = curves[i]->Version();
        next += keys.size();
    }
}

}  // namespace engine
