/*
 * Poses the wheel models once per drawn frame from the suspension and steering values the car
 * keeps. ApplyVisual works out both attach points of each axle, and PlaceWheel sets the model's
 * position, rotation and scale. The spin is advanced after the model is placed, so a frame shows
 * the angle reached by the frame before. In WheelData only visualRotationRad is written.
 */
#include "game/vehicle/wheel_visuals.h"

#include "engine/engine_loop.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "game/vehicle/arcade_car.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

namespace {

void PlaceWheel(ArcadeCar& car, Axle& axle, WheelData& data, engine::SceneObject* model, Vector3 attachPoint,
                Vector3 down, int wheelIndex, float dt) {
    // A side without a model is skipped whole, so its spin does not advance either.
    if (model == nullptr) return;
    Vector3 pos;
    Quaternion rot;
    WheelVisuals::CalculateWheelVisualTransform(car, attachPoint, down, axle, data, wheelIndex, pos, rot);
    engine::Transform& t = model->GetTransform();
    t.SetPositionAndRotation(pos, rot);
    // A radius of 0.33 and a visualScale of 1 give 0.33 on each axis, which suits a model built
    // with radius 1.
    t.localScale = Vector3{axle.radius, axle.radius, axle.radius} * axle.visualScale;
    // A braking wheel keeps its angle, so it looks locked.
    if (!car.isBrake) WheelVisuals::CalculateWheelRotationFromSpeed(car, axle, data, pos, dt);
}

}  // namespace

void WheelVisuals::OnStart() { car_ = Object().GetComponent<ArcadeCar>(); }

// The models only feed the picture: a headless race does not pose them.
void WheelVisuals::OnLateFrame() {
    if (car_ != nullptr && engine::EngineLoop::Drawing()) ApplyVisual(*car_, engine::Time::DeltaTime());
}

void WheelVisuals::ApplyVisual(ArcadeCar& car, float dt) {
    const engine::Transform& frame = car.GetTransform();
    // This is the car's own down, not the world's, so the wheels stay in line with the body when
    // it tilts.
    Vector3 down = (frame.Rotation() * Vector3::Down()).Normalized();
    for (Axle& axle : car.axles) {
        // offset.x runs along the car and offset.y is height: width 1.5 and offset (1.3, 0.1) put
        // the left point at (-0.75, 0.1, 1.3).
        Vector3 left = frame.TransformPoint({-axle.width * 0.5f, axle.offset.y, axle.offset.x});
        Vector3 right = frame.TransformPoint({axle.width * 0.5f, axle.offset.y, axle.offset.x});
        PlaceWheel(car, axle, axle.wheelDataL, axle.wheelVisualLeft, left, down, ArcadeCar::WHEEL_LEFT_INDEX, dt);
        PlaceWheel(car, axle, axle.wheelDataR, axle.wheelVisualRight, right, down, ArcadeCar::WHEEL_RIGHT_INDEX, dt);
    }
}

void WheelVisuals::CalculateWheelVisualTransform(const ArcadeCar& car, Vector3 wsAttachPoint, Vector3 wsDownDirection,
                                                 const Axle& axle, const WheelData& data, int wheelIndex,
                                                 Vector3& pos, Quaternion& rot) {
    // With lengthRelaxed 0.4, a compression of 0.25 hangs the wheel 0.3 below the attach point.
    // The clamp keeps it between the two ends when compression leaves 0..1.
    pos = wsAttachPoint + wsDownDirection * (engine::Mathf::Clamp01(1.0f - data.compression) * axle.lengthRelaxed);
    float x = data.visualRotationRad * engine::Mathf::Rad2Deg;
    float y = data.yawRad * engine::Mathf::Rad2Deg;
    // The half turn flips the model's sideways axis, so the spin is negated to make both sides
    // roll the same way. Yaw turns about the same axis as the half turn and is simply added.
    Quaternion local = wheelIndex == ArcadeCar::WHEEL_LEFT_INDEX ? Quaternion::Euler(-x, 180.0f + y, 0.0f)
                                                                 : Quaternion::Euler(x, y, 0.0f);
    rot = car.GetTransform().Rotation() * local;
}

void WheelVisuals::CalculateWheelRotationFromSpeed(const ArcadeCar& car, const Axle& axle, WheelData& data,
                                                   Vector3 wsPos, float dt) {
    if (car.rb == nullptr) {
        data.visualRotationRad = 0.0f;
        return;
    }
    Quaternion carRot = car.GetTransform().Rotation();
    // Built from the yaw alone: with the spin included, the heading would tip over as the wheel
    // rolls.
    Vector3 wheelForward = carRot *
                           Quaternion::AngleAxis(data.yawRad * engine::Mathf::Rad2Deg, Vector3::Up()) *
                           Vector3::Forward();
    Vector3 point = data.isOnGround ? data.touchPoint.point : wsPos;
    // Only speed along the heading counts, so sideways sliding adds no spin and reversing turns
    // the wheel back.
    float along = Vector3::Dot(car.rb->GetPointVelocity(point), wheelForward);
    // At 10 m/s, a 0.02 s frame and radius 0.33 add about 0.61 rad. A radius of zero leaves the
    // angle unchanged.
    if (axle.radius > 0.0f) data.visualRotationRad += dt * along / axle.radius;
}

}  // namespace game
