#pragma once
// The engine force asks, every physics step, at which time of its acceleration curve the car's present
// speed lies: it samples the curve in 500 even steps between its first and last key and keeps the last
// sample that the speed lies just below. The samples only change when the curve does (an upgrade, the
// race controller setting a top speed), so they are kept here and rebuilt when the curve's version moves;
// the search itself then costs a walk over plain floats instead of 501 curve evaluations, with the same
// answer.

#include <cstdint>
#include <vector>

#include "engine/curve.h"

namespace game {

class CurveTimeSearch {
public:
    static constexpr int STEPS = 500;

    // Room for the samples is taken with the car, so that building or rebuilding the table
    // during a race (the first throttle, a new top speed) takes no memory in the physics step.
    CurveTimeSearch();

    // The curve time at which it passes `value`, or false when `value` is at or above every sample (the
    // car is at its top speed). The curve must have at least two keys.
    //
    // The matching sample is the first one above `value`; its time is up to one sample interval later
    // than the time the curve actually passes `value`. Taken as it is, every step would skip ahead by
    // part of an interval and the car would run ahead of its curve (a long curve's interval is longer
    // than a physics step), so the time is placed within the interval by linear interpolation.
    bool Find(const engine::Curve& curve, float value, float& time);

private:
    // A sample's time and value side by side: the match reads a sample and the one before it.
    struct Sample {
        float time, value;
    };

    void Rebuild(const engine::Curve& curve);
    int FirstAbove(float value);

    std::uint64_t builtFrom_ = 0;  // the version of the curve the samples were taken from
    std::vector<Sample> samples_;
    // Where the last search on rising samples matched: a car's speed moves little from one step to the
    // next, so the match is there or next to it and the bisection (nine scattered reads) is rarely needed.
    int lastMatch_ = 0;
    float firstKeyValue_ = 0.0f;
    float maxValue_ = 0.0f;
    bool rising_ = false;  // samples never fall: the match is found by bisection
};

}  // namespace game
