/*
 * Checks how wheel models are placed, steered and spun from the car's axle data. Some tests call
 * the calculation functions directly with made-up wheel data; others run ApplyVisual over the
 * whole car and read the models back. One frame runs first in each test so that the car's
 * components are started, and the values under test are set after it.
 */
#include "game/vehicle/wheel_visuals.h"

#include <cmath>

#include "visuals_fixture.h"

namespace visuals_test {
namespace {

using engine::Quaternion;
using engine::Vector3;
using game::WheelVisuals;

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class WheelVisualsTest : public VisualsTest {};

TEST_F(WheelVisualsTest, WheelHangsBySuspensionTravelAndTurnsWithSteer) {
    game::ArcadeCar& car = CarWithWheels();
    Frames(1);
    game::Axle& axle = car.axles[0];
    axle.lengthRelaxed = 0.4f;
    const Vector3 attach{1, 2, 3};
    const Vector3 down = Vector3::Down();
    struct Case {
        float compression;
        float drop;
    };
    // Fully extended it hangs the whole travel below, fully compressed at the attach point; a
    // compression beyond the ends is held to them.
    const Case cases[] = {{0.0f, 0.4f}, {0.5f, 0.2f}, {1.0f, 0.0f}, {1.7f, 0.0f}, {-1.0f, 0.4f}};
    for (const Case& c : cases) {
        game::WheelData data;
        data.compression = c.compression;
        Vector3 pos;
        Quaternion rot;
        WheelVisuals::CalculateWheelVisualTransform(car, attach, down, axle, data, 1, pos, rot);
        ExpectNear(pos, attach + down * c.drop);
    }

    // The spin of 1 rad is there on purpose: turning about the axle must not change where the axle
    // points.
    game::WheelData steered;
    steered.yawRad = 0.3f;
    steered.visualRotationRad = 1.0f;
    Vector3 pos;
    Quaternion right, left;
    WheelVisuals::CalculateWheelVisualTransform(car, attach, down, axle, steered, 1, pos, right);
    // The side argument is 1 for the right wheel and 0 for the left.
    WheelVisuals::CalculateWheelVisualTransform(car, attach, down, axle, steered, 0, pos, left);
    // Both models head where the wheel is steered; the left one is turned about, so it faces back.
    const Vector3 heading = Quaternion::Euler(0, 0.3f * 57.29578f, 0) * Vector3::Forward();
    // The model's local right is its axle, which must be square to the heading on both sides.
    Vector3 rightAxle = right * Vector3::Right();
    Vector3 leftAxle = left * Vector3::Right();
    EXPECT_NEAR(Vector3::Dot(rightAxle, heading), 0.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Dot(rightAxle, leftAxle), -1.0f, 1e-4f);
}

TEST_F(WheelVisualsTest, ModelsFollowTheCarAndSpinWithItsSpeedUnlessBraking) {
    Ground();
    game::ArcadeCar& car = CarWithWheels({0, 0.7f, 0});
    Frames(1);
    // The fixture adds a body but never sets rb, so the car must have found it by now; the lines
    // below dereference it.
    ASSERT_NE(car.rb, nullptr);
    game::Axle& front = car.axles[0];
    // Full compression puts the model at its attach point, so the expected position has no drop:
    // half the 1.5 m track across and 1.2 m forward.
    front.wheelDataR.compression = 1.0f;
    front.wheelDataR.isOnGround = false;
    car.isBrake = false;
    car.rb->SetVelocity({0, 0, 7.0f});
    WheelVisuals::ApplyVisual(car, 0.1f);
    const engine::Transform& model = front.wheelVisualRight->GetTransform();
    ExpectNear(model.Position(), car.GetTransform().TransformPoint({0.75f, 0.0f, 1.2f}), 1e-3f);
    ExpectNear(model.localScale, {0.35f, 0.35f, 0.35f});
    // In the air the wheel turns with the body's speed at the model: 7 m/s over 0.35 m for 0.1 s.
    EXPECT_NEAR(front.wheelDataR.visualRotationRad, 2.0f, 1e-3f);

    car.isBrake = true;
    // Without the brake this second call would add another 2 rad and reach 4.
    WheelVisuals::ApplyVisual(car, 0.1f);
    EXPECT_NEAR(front.wheelDataR.visualRotationRad, 2.0f, 1e-3f);
}

TEST_F(WheelVisualsTest, AxleWithoutModelsIsLeftAloneAndNoBodyMeansNoSpin) {
    game::ArcadeCar& car = CarWithWheels();
    Frames(1);
    car.axles[1].wheelVisualLeft = nullptr;
    car.axles[1].wheelVisualRight = nullptr;
    // An arbitrary non-zero angle, so that either a reset or added spin would show.
    car.axles[1].wheelDataL.visualRotationRad = 5.0f;
    car.isBrake = false;
    WheelVisuals::ApplyVisual(car, 0.1f);
    EXPECT_EQ(car.axles[1].wheelDataL.visualRotationRad, 5.0f);

    game::WheelData data;
    data.visualRotationRad = 3.0f;
    engine::RigidBody* body = car.rb;
    car.rb = nullptr;
    WheelVisuals::CalculateWheelRotationFromSpeed(car, car.axles[0], data, Vector3::Zero(), 0.1f);
    // Without a body the angle is cleared to zero, not kept at 3.
    EXPECT_EQ(data.visualRotationRad, 0.0f);
    // The pointer is put back so the car is whole again when the fixture tears the scene down.
    car.rb = body;
}

}  // namespace
}  // namespace visuals_test
