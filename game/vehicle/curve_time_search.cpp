#include "game/vehicle/curve_time_search.h"

#include <algorithm>

namespace game {

CurveTimeSearch::CurveTimeSearch() {
    // Rounding in the repeated addition can give one sample more than STEPS + 1.
    times_.reserve(STEPS + 2);
    values_.reserve(STEPS + 2);
}

void CurveTimeSearch::Rebuild(const engine::Curve& curve) {
    const std::vector<engine::Key>& keys = curve.Keys();
    times_.clear();
    values_.clear();
    builtFrom_ = curve.Version();
    if (keys.empty()) return;
    firstKeyValue_ = keys.front().value;
    const float t0 = keys.front().time;
    const float t1 = keys.back().time;
    if (t0 > t1) return;
    const float step = (t1 - t0) / static_cast<float>(STEPS);
    // The time advances by repeated addition, as the search always has, so the sample times (and their
    // count: 500 or 501 with rounding) are those of a plain loop. Keys at one time give one sample.
    for (float t = t0; t <= t1; t += step) {
        times_.push_back(t);
        values_.push_back(curve.Evaluate(t));
        if (step <= 0.0f) break;
    }
    maxValue_ = values_.empty() ? 0.0f : *std::max_element(values_.begin(), values_.end());
    rising_ = std::is_sorted(values_.begin(), values_.end());
}

bool CurveTimeSearch::Find(const engine::Curve& curve, float value, float& time) {
    if (curve.Version() != builtFrom_) Rebuild(curve);
    const int n = static_cast<int>(values_.size());
    if (n == 0 || value >= maxValue_) return false;
    int first = n - 1;
    if (rising_) {
        // On samples that never fall only the first sample above `value` can match (for the first
        // sample, "prev" is `value` itself or lower), so start the walk there.
        first = static_cast<int>(std::upper_bound(values_.begin(), values_.end(), value) - values_.begin());
    }
    // Walking forwards, sample i matches when value < values[i] and value >= the sample before it (the
    // first sample compares with min(first key value, value)); the last match wins, so walk backwards and
    // stop at the first one.
    for (int i = first; i >= 0; --i) {
        const float prev = i > 0 ? values_[i - 1] : std::min(firstKeyValue_, value);
        if (value < values_[i] && value >= prev) {
            if (i == 0) {
                time = times_[0];
            } else {
                const float span = values_[i] - prev;
                const float k = span > 0.0f ? (value - prev) / span : 1.0f;
                time = times_[i - 1] + (times_[i] - times_[i - 1]) * k;
            }
            return true;
        }
    }
    return false;
}

}  // namespace game
