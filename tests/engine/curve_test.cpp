/*
 * Checks what engine::Curve returns on its keys, between them and beyond them, for linear, eased
 * and hand-keyed curves and for one without keys.
 */
#include "engine/curve.h"

#include <gtest/gtest.h>

using engine::Curve;

TEST(CurveTest, LinearEvaluatesBetweenKeysAndClampsOutside) {
    Curve c = Curve::Linear(0, 0, 5, 100);
    // The line climbs 100 over 5, or 20 a unit: 2.5 gives 50 and 1 gives 20.
    EXPECT_FLOAT_EQ(c.Evaluate(2.5f), 50.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(1.0f), 20.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(-3.0f), 0.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(9.0f), 100.0f);
    EXPECT_FLOAT_EQ(c.LastValue(), 100.0f);
    c.SetLastValue(200.0f);
    // Past the last key the curve holds that key's value, so changing it shows here too.
    EXPECT_FLOAT_EQ(c.Evaluate(9.0f), 200.0f);
}

TEST(CurveTest, EaseInOutIsFlatAtTheEndsAndSymmetric) {
    Curve c = Curve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 0.5f);
    EXPECT_LT(c.Evaluate(0.1f), 0.1f);  // slow start
    EXPECT_NEAR(c.Evaluate(0.25f) + c.Evaluate(0.75f), 1.0f, 1e-6f);
}

TEST(CurveTest, HermiteThroughSeveralKeysHitsEveryKey) {
    Curve c({{0, 0, 0, 10}, {2, 15, 5, 5}, {6, 25, 1, 0}});
    EXPECT_FLOAT_EQ(c.Evaluate(0), 0);
    EXPECT_FLOAT_EQ(c.Evaluate(2), 15);
    EXPECT_FLOAT_EQ(c.Evaluate(6), 25);
    EXPECT_GT(c.Evaluate(4), 15);
    EXPECT_LT(c.Evaluate(4), 25);
}

TEST(CurveTest, EmptyCurveIsZero) { EXPECT_FLOAT_EQ(Curve().Evaluate(3.0f), 0.0f); }
