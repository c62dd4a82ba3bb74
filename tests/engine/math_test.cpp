/*
 * Pins down the conventions of the maths helpers: angles are in degrees, positive yaw turns
 * forward towards right, and interpolation stays within its ends. Rotations are mostly compared by
 * what they do to a vector, because different Euler angles can describe the same turn.
 */
#include "engine/math.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Compares each component by itself within an absolute tolerance, so a failure shows which axis is
// off.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(MathTest, ScalarHelpers) {
    // Zero counts as positive, so the two signs checked here are 1 and -1, without a zero in
    // between.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.5f), -1.0f);
    // Halves go to the even neighbour: 2.5 gives 2, but 3.5 gives 4.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    EXPECT_EQ(Mathf::RoundToInt(-2.5f), -2);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    // An empty range would divide by zero; it answers 0 instead.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 10, 15), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360.0f);  // through 0, not through 180
    // The short way from 10 to 350 is 20 degrees back, not 340 forward.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 1, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 1, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    // A full step would reach 12, so it stops at the target.
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
}

TEST(MathTest, YawTurnsForwardTowardsRightAndEulerComposesYawPitchRoll) {
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
    ExpectNear(Quaternion::Euler(-90, 0, 0) * Vector3::Forward(),
               Vector3::Up());  // nose up is negative pitch
    // The rightmost factor acts first: roll by 10, then pitch by 20, then yaw by 30.
    Quaternion composed =
        Quaternion::Euler(0, 30, 0) * Quaternion::Euler(20, 0, 0) * Quaternion::Euler(0, 0, 10);
    Quaternion direct = Quaternion::Euler(20, 30, 10);
    Vector3 v{0.3f, -0.5f, 0.8f};
    ExpectNear(composed * v, direct * v);
}

TEST(MathTest, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{10, 20, 30}, {0, 270, 0}, {350, 45, 5}, {30, 180, 90}};
    for (Vector3 e : cases) {
        Vector3 back = Quaternion::Euler(e).EulerAngles();
        Vector3 v{0.1f, 0.7f, -0.4f};
        ExpectNear(Quaternion::Euler(back) * v, Quaternion::Euler(e) * v);
    }
    // These angles come back unchanged, so they can be compared directly, with a looser tolerance
    // because they are in degrees.
    ExpectNear(Quaternion::Euler(10, 20, 30).EulerAngles(), {10, 20, 30}, 1e-3f);
}

TEST(MathTest, LookRotationAndInverse) {
    Vector3 dir = Vector3{1, 0.5f, -2}.Normalized();
    Quaternion q = Quaternion::LookRotation(dir);
    ExpectNear(q * Vector3::Forward(), dir);
    EXPECT_NEAR((q * Vector3::Right()).y, 0.0f, 1e-4f);  // stays level
    ExpectNear(q.Inverse() * (q * dir), dir);
}

TEST(MathTest, VectorAngles) {
    EXPECT_NEAR(Vector3::Angle(Vector3::Forward(), Vector3::Right()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Left(), Vector3::Up()), -90.0f, 1e-4f);
    ExpectNear(Vector3::ProjectOnPlane({1, 2, 3}, Vector3::Up()), {1, 0, 3});
    // Fixes the handedness: swapping the operands would give the opposite direction.
    ExpectNear(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
}

}  // namespace
