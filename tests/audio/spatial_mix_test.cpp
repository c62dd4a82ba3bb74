/*
 * Checks the gain and pan that Spatialise computes from a listener pose, a source position and a
 * distance range. Gain is probed along z, at right angles to the listener's right vector, and pan
 * mostly along x. The tests share only a constant pose, so they can run in any order.
 */
#include "engine/audio/spatial_mix.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

const ListenerPose AT_ORIGIN{Vector3::Zero(), Vector3::Right()};

TEST(SpatialMixTest, LoudnessFallsWithDistanceAndEndsAtTheMaximum) {
    const float minDistance = 2.0f, maxDistance = 100.0f;
    auto gainAt = [&](float metres) {
        return Spatialise(AT_ORIGIN, Vector3(0, 0, metres), minDistance, maxDistance).gain;
    };
    EXPECT_FLOAT_EQ(gainAt(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(gainAt(2.0f), 1.0f);
    // Starting from full gain makes the first step count too: 3 m must already be quieter than the
    // 2 m minimum.
    float previous = 1.0f;
    for (float metres : {3.0f, 5.0f, 10.0f, 30.0f, 60.0f, 99.0f}) {
        const float gain = gainAt(metres);
        EXPECT_LT(gain, previous) << metres << " m";
        EXPECT_GT(gain, 0.0f) << metres << " m";
        previous = gain;
    }
    // Here 2/4 gives 0.5 and the taper (100 - 4) / (100 - 2), about 0.49 together. Without the
    // taper 2/100 would still be heard at the maximum.
    EXPECT_NEAR(gainAt(4.0f), 0.5f * 96.0f / 98.0f, 1e-5f) << "inverse distance, tapered to the maximum";
    EXPECT_FLOAT_EQ(gainAt(100.0f), 0.0f);
    EXPECT_FLOAT_EQ(gainAt(5000.0f), 0.0f);
}

TEST(SpatialMixTest, PanFollowsTheListenersRightVector) {
    EXPECT_LT(Spatialise(AT_ORIGIN, Vector3(-5, 0, 0), 1, 100).pan, -0.5f);
    EXPECT_GT(Spatialise(AT_ORIGIN, Vector3(5, 0, 0), 1, 100).pan, 0.5f);
    EXPECT_NEAR(Spatialise(AT_ORIGIN, Vector3(0, 0, 20), 1, 100).pan, 0.0f, 1e-6f) << "straight ahead";
    EXPECT_NEAR(Spatialise(AT_ORIGIN, Vector3(0, 0, -20), 1, 100).pan, 0.0f, 1e-6f) << "straight behind";
    EXPECT_GT(Spatialise(AT_ORIGIN, Vector3(-5, 0, 0), 1, 100).pan, -1.0f) << "never in one ear only";

    // Turned round to face -z, the listener hears the same point on the other side.
    const ListenerPose turned{Vector3(10, 0, 0), Vector3::Left()};
    // The source is at 5 - 10 = -5 along x from this listener, which is the side Left points to.
    EXPECT_GT(Spatialise(turned, Vector3(5, 0, 0), 1, 100).pan, 0.5f);
}

TEST(SpatialMixTest, BadDistancesGiveASoundDefault) {
    SpatialMix atHead = Spatialise(AT_ORIGIN, Vector3::Zero(), 1, 100);
    EXPECT_FLOAT_EQ(atHead.gain, 1.0f);
    EXPECT_FLOAT_EQ(atHead.pan, 0.0f);
    // A maximum inside the minimum is a hard edge at the minimum, not a division by zero.
    EXPECT_FLOAT_EQ(Spatialise(AT_ORIGIN, Vector3(0, 0, 4), 5, 2).gain, 1.0f);
    EXPECT_FLOAT_EQ(Spatialise(AT_ORIGIN, Vector3(0, 0, 6), 5, 2).gain, 0.0f);
    EXPECT_GT(Spatialise(AT_ORIGIN, Vector3(0, 0, 6), -1, 100).gain, 0.0f);
}

}  // namespace
