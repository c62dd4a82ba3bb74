/*
 * Keeps keys sorted by time and interpolates between neighbours with a cubic Hermite polynomial.
 * Evaluate's binary search relies on that order, so edits that can change a time sort again. Edits
 * also take a fresh version, which tells callers to drop cached results.
 */
#include "engine/curve.h"

#include <algorithm>
#include <atomic>

namespace engine {

Curve::Curve(std::vector<Key> keys) : keys_(std::move(keys)) { Sort(); }

Curve& Curve::operator=(const Curve& other) {
    keys_ = other.keys_;
    version_ = NextVersion();
    return *this;
}

Curve& Curve::operator=(Curve&& other) noexcept {
    keys_ = std::move(other.keys_);
    version_ = NextVersion();
    // The source's keys changed too, so its old version must not stay valid.
    other.version_ = NextVersion();
    return *this;
}

std::uint64_t Curve::NextVersion() {
    static std::atomic<std::uint64_t> last{0};
    // Only uniqueness matters, so relaxed ordering is enough. The first version is 1.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return Curve({{t0, v0, 0.0f, slope}, {t1, v1, slope, 0.0f}});
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
    return Curve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

float Curve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The clamps above leave time strictly inside the range, so upper has a key before it. With
    // keys sharing a time, the last of them becomes a.
    auto upper =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *upper;
    const Key& a = *(upper - 1);
    float dt = b.time - a.time;
    if (dt <= 0.0f) return b.value;
    float s = (time - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are per unit of time, hence the factor dt. Linear(0, 0, 2, 4) at time 1 gives 0.5 +
    // 2 - 0.5 = 2.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

void Curve::AddKey(Key key) {
    keys_.push_back(key);
    Sort();
    version_ = NextVersion();
}

void Curve::MoveKey(int index, Key key) {
    if (index < 0 || index >= Length()) return;
    keys_[static_cast<std::size_t>(index)] = key;
    Sort();
    version_ = NextVersion();
}

void Curve::SetLastValue(float value) {
    if (keys_.empty()) return;
    keys_.back().value = value;
    version_ = NextVersion();
}

void Curve::Sort() {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace engine
