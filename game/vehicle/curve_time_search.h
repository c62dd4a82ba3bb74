#pragma once
// The engine force asks, every physics step, at which time of its acceleration curve the car's present
// speed lies: it samples the curve in 500 even steps between its first and last key and keeps the last
// sample that the speed lies just below. The samples only change when the curve does (an upgrade, the
// race controller setting a top speed), so they are kept here and rebuilt when the keys change; the
// search itself then costs a walk over plain floats instead of 501 curve evaluations, with the same
// answer.

#include <vector>

#include "engine/curve.h"

namespace game {

class CurveTimeSearch {
public:
    static constexpr int STEPS = 500;

    // The time of the last matching sample for `value`, or false when `value` is at or above every sample
    // (the car is at its top speed). The curve must have at least two keys.
    bool Find(const engine::Curve& curve, float value, float& time);

private:
    bool SameKeys(const engine::Curve& curve) const;
    void Rebuild(const engine::Curve& curve);

    std::vector<engine::Key> keys_;
    std::vector<float> times_;
    std::vector<float> values_;
    float firstKeyValue_ = 0.0f;
    float maxValue_ = 0.0f;
    bool built_ = false;
};

}  // namespace game
