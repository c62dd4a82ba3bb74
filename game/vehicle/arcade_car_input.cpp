// ArcadeCar, driver side: turning the controls (or the path-following angle) into the throttle, brake
// and hand-brake flags and the front steer angle, once per physics step. The player chooses only the
// side to steer to; how far the wheels turn follows the circuit ahead (DesiredAngle).

#include <cmath>

#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "game/vehicle/arcade_car.h"
#include "game/vehicle/driver_controls.h"

namespace game {

using engine::Vector3;
using engine::Mathf::Clamp01;
using engine::Mathf::Sign;

namespace {

// The car drives itself; a penalty drops the throttle to a quarter, which is below the throttle threshold.
constexpr float FULL_THROTTLE = 1.0f;
constexpr float PENALTY_THROTTLE = 0.25f;
constexpr float THROTTLE_THRESHOLD = 0.4f;
// Rolling backwards faster than this (m/s) the forward throttle lets go.
constexpr float ROLL_BACK_SPEED = 0.5f;
// The brake lights come on once the car has lost this much speed (m/s) below its last reference.
constexpr float BRAKE_LIGHT_SPEED_DROP = 5.0f;

}  // namespace

void ArcadeCar::UpdateInput() {
    if (controllable) {
        const float horizontal = DriverControls::Horizontal();
        h = engine::Mathf::Clamp(std::fabs(horizontal), 0.0f, 1.0f) * Sign(horizontal);
    }
    v = (penalty || collisionPenalty) ? PENALTY_THROTTLE : FULL_THROTTLE;
    isHandBrakeNow = DriverControls::HandBrakeHeld() && controllable;
    speed = GetSpeed();
    isAcceleration = (v > THROTTLE_THRESHOLD && speed > -ROLL_BACK_SPEED) ||
                     (v < -THROTTLE_THRESHOLD && speed < ROLL_BACK_SPEED);
    isReverseAcceleration = DriverControls::Vertical() < 0.0f && speed < 0.0f;

    BrakeLightTracking();

    if (isBrakeNow && !isBrake) brakeSlipperyTiresTime = 1.0f;
    if (isHandBrakeNow) {
        // Holding the hand brake always starts the slippery-tyre time, but locks the wheels only while
        // there is no throttle.
        handBrakeSlipperyTiresTime = std::fmax(0.1f, handBrakeSlipperyTime);
        isBrake = isBrakeNow;
        isHandBrake = !isAcceleration && !isReverseAcceleration;
    } else {
        isBrake = isBrakeNow;
        isHandBrake = false;
    }
    for (Axle& axle : axles) {
        axle.brakeLeft = axle.brakeRight = isBrake;
        axle.handBrakeLeft = axle.handBrakeRight = isHandBrake;
    }

    ApplySteering();
}

void ArcadeCar::BrakeLightTracking() {
    deltaSpeed = speed - lastSpeed;
    if (deltaSpeed < -BRAKE_LIGHT_SPEED_DROP) {
        lastSpeed = speed;
        if (brakeGroup != nullptr && !brakeGroup->ActiveSelf()) brakeGroup->SetActive(true);
    } else if (deltaSpeed > 0.0f) {
        lastSpeed = speed;
        if (brakeGroup != nullptr && brakeGroup->ActiveSelf()) brakeGroup->SetActive(false);
    }
}

void ArcadeCar::ApplySteering() {
    const float dt = engine::Time::DeltaTime();
    Axle& front = axles[FRONT_AXLE];

    angleReturnSpeedDegPerSec = 0.0f;
    speedKmH = std::fabs(speed) * engine::Mathf::MsToKmh;
    // Leaves speedKmH at the speed the steering curves are read at (lowered while the hand brake slips).
    steerLimit = DesiredAngle();
    const float s = speedKmH;
    newSteerAngle = 0.0f;
    sgn = 0.0f;
    steerSpeed = steeringSpeed.Evaluate(s);
    targeth = 0.0f;

    float angle = 0.0f;
    if (!controllable) {
        angle = DesiredAngle();
    } else if (std::fabs(h) > 0.001f && followsPlayerLine) {
        // The assist has moved the aim to the side the player holds: the wheels steer for it, so a held
        // key changes lane and a late release does not swing the car past the line it was heading for.
        angle = steerLimit;
    } else if (std::fabs(h) > 0.001f) {
        // The player picks the side; the size is the path-following angle's.
        targeth = steerSpeed != 0.0f ? steerLimit / steerSpeed : 0.0f;
        h = std::fabs(targeth) * Sign(h);
        newSteerAngle = front.steerAngle + h * steerSpeed;
        angle =
            engine::Mathf::LerpAngle(std::fabs(newSteerAngle), std::fabs(steerLimit), Clamp01(dt * 100.0f)) *
            Sign(h);
    } else {
        // Hands off: the wheels return at the reset rate, from either side, to straight, or with the
        // driving assist on to its share of the path-following angle, which eases the car back to the line.
        angleReturnSpeedDegPerSec =
            engine::Mathf::Lerp(0.0f, steeringResetSpeed.Evaluate(s), Clamp01(s * 0.5f));
        sgn = Sign(front.steerAngle);
        angle = engine::Mathf::MoveTowards(front.steerAngle, steerAssist * steerLimit,
                                           angleReturnSpeedDegPerSec * dt);
    }
    newSteerAngle = angle;
    front.steerAngle = angle;
}

void ArcadeCar::CalculateAckermannSteering() {
    for (Axle& axle : axles) {
        axle.wheelDataL.yawRad = axle.steerAngle * engine::Mathf::Deg2Rad;
        axle.wheelDataR.yawRad = axle.steerAngle * engine::Mathf::Deg2Rad;
    }
    // axles is always two long; the warning stays for the day a car grows a third.
    if (axles.size() != 2) {
        engine::Log::Warning("Ackermann work only for 2 axle vehicles.");
        return;
    }
    const Axle& front = axles[FRONT_AXLE];
    const Axle& rear = axles[REAR_AXLE];
    if (std::fabs(rear.steerAngle) > 0.0001f) {
        engine::Log::Warning("Ackermann work only for vehicles with forward steering axle.");
        return;
    }
    if (std::fabs(front.steerAngle) < 0.001f) return;

    const engine::Transform& t = GetTransform();
    const Vector3 frontCentre = t.TransformPoint(Vector3(0.0f, front.offset.y, front.offset.x));
    const Vector3 rearCentre = t.TransformPoint(Vector3(0.0f, rear.offset.y, rear.offset.x));
    const float axleSeparation = Vector3::Distance(frontCentre, rearCentre);
    const float wheelsSeparation = Vector3::Distance(AttachPointLeft(front), AttachPointRight(front));

    // The right wheel turns about the same centre as the left one, a track width further in (right turn)
    // or out (left turn).
    axles[FRONT_AXLE].wheelDataR.yawRad =
        std::atan(axleSeparation /
                  (axleSeparation / std::tan(front.steerAngle * engine::Mathf::Deg2Rad) - wheelsSeparation));
}

}  // namespace game
