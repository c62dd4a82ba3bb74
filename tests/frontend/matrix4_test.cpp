#include "frontend/matrix4.h"

#include <gtest/gtest.h>

namespace {

using engine::Quaternion;
using engine::Vector3;
using frontend::Matrix4;

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(Matrix4Test, ViewPutsWhatTheCameraFacesInFrontOfIt) {
    // A camera at (0, 2, -10) turned to face +x: a point 5 m to its +x lies 5 m down GL's -z.
    Quaternion faceRight = Quaternion::Euler(0, 90, 0);
    Matrix4 view = Matrix4::View({0, 2, -10}, faceRight);
    ExpectNear(view.TransformPoint({5, 2, -10}), {0, 0, -5});
    // The camera's right (world -z after the turn) stays to the right, its up stays up.
    ExpectNear(view.TransformPoint({0, 2, -11}), {1, 0, 0});
    ExpectNear(view.TransformPoint({0, 3, -10}), {0, 1, 0});
}

TEST(Matrix4Test, PerspectiveMapsTheClipPlanesToTheDepthRange) {
    Matrix4 p = Matrix4::Perspective(60, 16.0f / 9.0f, 0.5f, 200.0f);
    EXPECT_NEAR(p.TransformPoint({0, 0, -0.5f}).z, -1.0f, 1e-4f);
    EXPECT_NEAR(p.TransformPoint({0, 0, -200.0f}).z, 1.0f, 1e-3f);
    // A point on the top edge of the 60 degree view lands on the top of the screen.
    EXPECT_NEAR(p.TransformPoint({0, 0.57735f * 10.0f, -10.0f}).y, 1.0f, 1e-3f);
}

TEST(Matrix4Test, InverseUndoesATransform) {
    Matrix4 m = Matrix4::Trs({3, -2, 7}, Quaternion::Euler(20, 130, -15), {2, 0.5f, 3});
    Matrix4 round = m.Inverse() * m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(round.At(r, c), r == c ? 1.0f : 0.0f, 1e-4f);
}

TEST(Matrix4Test, NormalsStayPerpendicularUnderUnevenScale) {
    // A slope squashed in y: its normal must tilt the other way than the surface does.
    Matrix4 m = Matrix4::Trs(Vector3::Zero(), Quaternion::Identity(), {1, 0.25f, 1});
    float n[9];
    frontend::NormalMatrix(m, n);
    Vector3 normal = Vector3{1, 1, 0}.Normalized();
    Vector3 moved{n[0] * normal.x + n[3] * normal.y + n[6] * normal.z,
                  n[1] * normal.x + n[4] * normal.y + n[7] * normal.z,
                  n[2] * normal.x + n[5] * normal.y + n[8] * normal.z};
    Vector3 tangent = m.TransformPoint({1, -1, 0}) - m.TransformPoint({0, 0, 0});
    EXPECT_NEAR(Vector3::Dot(moved, tangent), 0.0f, 1e-5f);
}

}  // namespace
