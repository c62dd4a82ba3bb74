#include "engine/curve_pack.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using engine::Curve;
using engine::CurvePack;
using engine::Key;

namespace {

// Every curve of `curves` through the pack against its own Evaluate, bit for bit, at times before,
// between, on and after the keys.
void ExpectPackMatchesCurves(CurvePack& pack, const std::vector<const Curve*>& curves) {
    const auto given = [&curves] { return std::span<const Curve* const>(curves); };
    for (int i = 0; i < static_cast<int>(curves.size()); ++i) {
        for (float t = -20.0f; t <= 280.0f; t += 0.37f)
            ASSERT_EQ(pack.Evaluate(given, i, t), curves[static_cast<std::size_t>(i)]->Evaluate(t))
                << "curve " << i << " at " << t;
        for (const Key& key : curves[static_cast<std::size_t>(i)]->Keys())
            ASSERT_EQ(pack.Evaluate(given, i, key.time), curves[static_cast<std::size_t>(i)]->Evaluate(key.time))
                << "curve " << i << " at its key " << key.time;
    }
}

}  // namespace

TEST(CurvePackTest, AnswersEachCurveToTheBitAsTheCurvesChange) {
    Curve acceleration({{0, 0}, {1.4f, 51.076f, 30, 25}, {3.5f, 96.142f, 18, 15}, {7, 138.204f, 9, 8}, {12.6f, 169}});
    Curve steer({{0, 34, 0, -0.3f}, {40, 22, -0.25f, -0.2f}, {90, 11}, {150, 6}, {250, 3.5f}});
    Curve ease = Curve::EaseInOut(0, 60, 150, 30);
    Curve line = Curve::Linear(0, 2, 150, 0.5f);
    Curve single({{3, 7}});
    Curve empty;
    Curve sameTime({{1, 1}, {1, 5}, {2, 6}});
    const std::vector<const Curve*> curves = {&acceleration, &steer, &ease, &line, &single, &empty, &sameTime};
    CurvePack pack;
    ExpectPackMatchesCurves(pack, curves);

    // Each kind of change must reach the copies: the last key (a top speed upgrade), a moved key, an
    // added one, and a curve replaced whole.
    acceleration.SetLastValue(375.0f);
    ExpectPackMatchesCurves(pack, curves);
    steer.MoveKey(1, {60, 20, -0.1f, -0.1f});
    ExpectPackMatchesCurves(pack, curves);
    empty.AddKey({10, 4, 1, 1});
    ExpectPackMatchesCurves(pack, curves);
    line = Curve::Linear(0, 3, 100, 1);
    ExpectPackMatchesCurves(pack, curves);
    // A change to some other curve anywhere leaves these as they were.
    Curve unrelated = Curve::Linear(0, 0, 1, 1);
    unrelated.SetLastValue(9.0f);
    ExpectPackMatchesCurves(pack, curves);
}

TEST(CurvePackTest, CurvesBeyondItsRoomAreEvaluatedInPlace) {
    std::vector<Key> keys;
    for (int i = 0; i <= CurvePack::MAX_KEYS; ++i) keys.push_back({i * 2.0f, static_cast<float>(i % 7), 1, -1});
    Curve big(keys);
    Curve small = Curve::Linear(0, 0, 10, 10);
    const std::vector<const Curve*> curves = {&small, &big};
    CurvePack pack;
    ExpectPackMatchesCurves(pack, curves);
    // Shrunk to fit, the curves are copied again.
    big = Curve::Linear(0, 1, 20, 3);
    ExpectPackMatchesCurves(pack, curves);
}
