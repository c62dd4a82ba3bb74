#include "game/vehicle/curve_time_search.h"

#include <algorithm>

namespace game {

CurveTimeSearch::CurveTimeSearch() {
    // Rounding in the repeated addition can give one sample more than STEPS + 1.
    samples_.reserve(STEPS + 2);
}

void CurveTimeSearch::Rebuild(const engine::Curve& curve) {
    const std::vector<engine::Key>& keys = curve.Keys();
    samples_.clear();
    lastMatch_ = 0;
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
        samples_.push_back({t, curve.Evaluate(t)});
        if (step <= 0.0f) break;
    }
    maxValue_ = samples_.empty() ? 0.0f : std::ranges::max_element(samples_, {}, &Sample::value)->value;
    rising_ = std::ranges::is_sorted(samples_, {}, &Sample::value);
}

// The first sample above `value` on rising samples (there is one: `value` is below the largest).
int CurveTimeSearch::FirstAbove(float value) {
    const int n = static_cast<int>(samples_.size());
    auto isFirstAbove = [&](int i) {
        return i >= 0 && i < n && value < samples_[i].value && (i == 0 || samples_[i - 1].value <= value);
    };
    for (int i : {lastMatch_, lastMatch_ + 1, lastMatch_ - 1})
        if (isFirstAbove(i)) return lastMatch_ = i;
    lastMatch_ =
        static_cast<int>(std::ranges::upper_bound(samples_, value, {}, &Sample::value) - samples_.begin());
    return lastMatch_;
}

bool CurveTimeSearch::Find(const engine::Curve& curve, float value, float& time) {
    if (curve.Version() != builtFrom_) Rebuild(curve);
    const int n = static_cast<int>(samples_.size());
    if (n == 0 || value >= maxValue_) return false;
    // On samples that never fall only the first sample above `value` can match (for the first sample,
    // "prev" is `value` itself or lower), so start the walk there.
    const int first = rising_ ? FirstAbove(value) : n - 1;
    // Walking forwards, sample i matches when value < values[i] and value >= the sample before it (the
    // first sample compares with min(first key value, value)); the last match wins, so walk backwards and
    // stop at the first one.
    for (int i = first; i >= 0; --i) {
        const float prev = i > 0 ? samples_[i - 1].value : std::min(firstKeyValue_, value);
        if (value < samples_[i].value && value >= prev) {
            if (i == 0) {
                time = samples_[0].time;
            } else {
                const float span = samples_[i].value - prev;
                const float k = span > 0.0f ? (value - prev) / span : 1.0f;
                time = samples_[i - 1].time + (samples_[i].time - samples_[i - 1].time) * k;
            }
            return true;
        }
    }
    return false;
}

}  // namespace game
