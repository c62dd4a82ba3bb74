// The curve time of a speed, found over 500 even samples of the acceleration curve: the same sample as
// a plain walk over the samples picks, placed within its interval.

#include "game/vehicle/curve_time_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/curve.h"

namespace vehicle_test {
namespace {

// The plain walk: every sample from the first key's time in 500 steps, the last match wins.
bool PlainSearch(const engine::Curve& curve, float value, float& matchTime, float& sampleBefore) {
    const float t0 = curve.Keys().front().time, t1 = curve.Keys().back().time;
    const float step = (t1 - t0) / 500.0f;
    float prev = std::fmin(curve.Keys().front().value, value);
    float prevTime = t0;
    bool found = false;
    for (float t = t0; t <= t1; t += step) {
        const float c = curve.Evaluate(t);
        if (value < c && value >= prev) {
            matchTime = t;
            sampleBefore = prevTime;
            found = true;
        }
        prev = c;
        prevTime = t;
    }
    return found;
}

TEST(CurveTimeSearchTest, AgreesWithThePlainWalkOnRisingAndBumpyCurves) {
    const engine::Curve curves[] = {
        engine::Curve::Linear(0, 0, 5, 100),
        engine::Curve::EaseInOut(0, 0, 18, 225),
        engine::Curve(
            std::vector<engine::Key>{{0, 0, 40, 40}, {3, 80, 0, 0}, {6, 60, 0, 0}, {12, 150, 5, 0}}),
    };
    // Speeds rising, falling and jumping about: each search starts from where the last one matched.
    std::vector<float> values;
    for (float value = -5.0f; value < 240.0f; value += 1.7f) values.push_back(value);
    for (float value = 240.0f; value > -5.0f; value -= 0.9f) values.push_back(value);
    for (int i = 0; i < 60; ++i) values.push_back(static_cast<float>((i * 97) % 251) - 5.0f);
    for (const engine::Curve& curve : curves) {
        game::CurveTimeSearch search;
        for (float value : values) {
            float expectedTime = 0, before = 0, time = -1;
            const bool expected = PlainSearch(curve, value, expectedTime, before);
            ASSERT_EQ(search.Find(curve, value, time), expected) << value;
            if (!expected) continue;
            EXPECT_GE(time, before - 1e-5f) << value;
            EXPECT_LE(time, expectedTime + 1e-5f) << value;
        }
    }
}

TEST(CurveTimeSearchTest, PlacesTheTimeWhereTheCurvePassesTheSpeed) {
    const engine::Curve line = engine::Curve::Linear(0, 0, 18, 180);
    game::CurveTimeSearch search;
    for (float kmh : {3.0f, 50.0f, 91.3f, 179.0f}) {
        float t = 0;
        ASSERT_TRUE(search.Find(line, kmh, t));
        EXPECT_NEAR(t, kmh / 10.0f, 1e-3f) << kmh;
    }
    float t = 0;
    EXPECT_FALSE(search.Find(line, 180.0f, t));
    EXPECT_FALSE(search.Find(line, 200.0f, t));
}

// The search is kept between steps; however the curve it is handed has changed since, the answer is
// that of the curve as it is now.
TEST(CurveTimeSearchTest, FollowsACurveThatChanges) {
    const engine::Curve faster = engine::Curve::Linear(0, 0, 5, 300);
    struct {
        const char* change;
        std::function<void(engine::Curve&)> make;
    } cases[] = {
        {"its last value raised (an upgrade)", [](engine::Curve& c) { c.SetLastValue(375.0f); }},
        {"a key added",
         [](engine::Curve& c) {
             c.AddKey({8, 250, 0, 0});
         }},
        {"a key moved",
         [](engine::Curve& c) {
             c.MoveKey(1, {5, 200, 0, 0});
         }},
        {"another curve copied in", [&](engine::Curve& c) { c = faster; }},
        {"another curve moved in", [&](engine::Curve& c) { c = engine::Curve(faster); }},
    };
    for (const auto& k : cases) {
        engine::Curve curve = engine::Curve::Linear(0, 0, 5, 100);
        game::CurveTimeSearch search;
        float t = 0;
        EXPECT_FALSE(search.Find(curve, 150.0f, t)) << k.change;
        k.make(curve);
        ASSERT_TRUE(search.Find(curve, 150.0f, t)) << k.change;
        EXPECT_NEAR(curve.Evaluate(t), 150.0f, 0.5f) << k.change;
    }
    // One search handed another curve object with other keys.
    engine::Curve slow = engine::Curve::Linear(0, 0, 5, 100);
    game::CurveTimeSearch search;
    float t = 0;
    EXPECT_FALSE(search.Find(slow, 150.0f, t));
    ASSERT_TRUE(search.Find(faster, 150.0f, t));
    EXPECT_NEAR(faster.Evaluate(t), 150.0f, 0.5f);
}

}  // namespace
}  // namespace vehicle_test
