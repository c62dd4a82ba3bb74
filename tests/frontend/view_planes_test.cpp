#include "frontend/view_planes.h"

#include <gtest/gtest.h>

namespace {

using engine::Quaternion;
using engine::Vector3;
using frontend::Matrix4;
using frontend::ViewPlanes;

TEST(ViewPlanesTest, KeepsSpheresThatReachIntoTheViewAndDropsTheOthers) {
    // A camera at the origin looking down world +z, 60 degrees tall, 16:9, seeing from 0.5 m to 200 m.
    const Matrix4 viewProjection = Matrix4::Perspective(60, 16.0f / 9.0f, 0.5f, 200.0f) *
                                   Matrix4::View({0, 0, 0}, Quaternion::LookRotation({0, 0, 1}));
    const ViewPlanes planes(viewProjection);
    struct Case {
        Vector3 center;
        float radius;
        bool inside;
    } cases[] = {
        {{0, 0, 20}, 1, true},      // straight ahead
        {{0, 0, -20}, 1, false},    // behind
        {{0, 0, -20}, 25, true},    // behind but big enough to reach round the camera (the road)
        {{60, 0, 20}, 1, false},    // far off to the side
        {{0, 0, 20}, 0.1f, true},   // small and ahead
        {{0, 0, 260}, 10, false},   // past the far plane
        {{0, 0, 205}, 10, true},    // straddling the far plane
        {{0, 15, 20}, 1, false},    // above the top edge (tan 30 * 20 = 11.5 m)
        {{0, 11.5f, 20}, 1, true},  // on the top edge
    };
    for (const Case& c : cases)
        EXPECT_EQ(planes.SphereInside(c.center, c.radius), c.inside)
            << c.center.x << ", " << c.center.y << ", " << c.center.z << " r " << c.radius;
}

}  // namespace
