#pragma once
// A keyed curve: cubic Hermite between keys, clamped to the first and last key's value outside them.

#include <cstdint>
#include <vector>

namespace engine {

struct Key {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;
};

class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<Key> keys);
    // Copies get versions of their own (see Version).
    Curve(const Curve& other) : keys_(other.keys_) {}
    Curve(Curve&& other) noexcept : keys_(std::move(other.keys_)) { other.version_ = NextVersion(); }
    Curve& operator=(const Curve& other);
    Curve& operator=(Curve&& other) noexcept;

    // A straight line from (t0, v0) to (t1, v1).
    static Curve Linear(float t0, float v0, float t1, float v1);
    // An ease in and out from (t0, v0) to (t1, v1) (flat tangents at both ends).
    static Curve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return keys_; }
    int Length() const { return static_cast<int>(keys_.size()); }
    void AddKey(Key key);  // kept sorted by time
    // Replaces a key (keeps the order by time).
    void MoveKey(int index, Key key);
    // The value of the last key (0 for an empty curve) and a way to replace it.
    float LastValue() const { return keys_.empty() ? 0.0f : keys_.back().value; }
    void SetLastValue(float value);
    // Moves on with every change of the keys; no two curves, nor one curve before and after a change,
    // share a value, so what is worked out from a curve's keys can be kept while its version holds.
    std::uint64_t Version() const { return version_; }

private:
    static std::uint64_t NextVersion();
    void Sort();
    std::vector<Key> keys_;
    std::uint64_t version_ = NextVersion();
};

}  // namespace engine
