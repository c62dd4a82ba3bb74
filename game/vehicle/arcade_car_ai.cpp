// ArcadeCar, computer side: the path-following angle towards the target point the race progress keeps
// ahead of the car, the speed aim from the point further on, and the grip lost in sharp turns at speed.

#include <cmath>

#include "engine/scene_object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "game/vehicle/arcade_car.h"
#include "game/vehicle/race_link.h"

namespace game {

using engine::Vector3;

namespace {

// Below this speed aim (km/h) the path analysis never slows a car, and turns never cost grip.
constexpr float CORNER_SPEED_KMH = 150.0f;
// Steer angles up to this (degrees) are lane keeping, not a turn.
constexpr float TURN_STEER_ANGLE = 4.0f;
// The turn grip comes back within this many seconds of the turn ending.
constexpr float TURN_GRIP_RECOVERY_TIME = 0.8f;
// Brake sparks show when the player is behind this car and closer than this, metres.
constexpr float SPARKS_DISTANCE = 50.0f;

// Flat direction from the car to a target, shifted sideways by the avoidance offset.
Vector3 FlatDirectionTo(const engine::Transform& car, const engine::Transform& target, float sideOffset) {
    Vector3 d = (target.Position() - car.Position()) + car.Right() * sideOffset;
    d.y = 0.0f;
    return d.Normalized();
}

}  // namespace

float ArcadeCar::AngleDir(Vector3 fwd, Vector3 targetDir, Vector3 up) {
    const float dir = Vector3::Dot(Vector3::Cross(fwd, targetDir), up);
    if (dir > 0.0f) return 1.0f;
    if (dir < 0.0f) return -1.0f;
    return 0.0f;
}

float ArcadeCar::DesiredAngle() {
    speed = GetSpeed();
    speedKmH = std::fabs(speed) * engine::Mathf::MsToKmh;
    angleReturnSpeedDegPerSec = steeringResetSpeed.Evaluate(speedKmH);
    steerLimit = GetSteerAngleLimitInDeg(speedKmH);

    const engine::Transform& car = GetTransform();
    const Vector3 forward = car.Forward();
    if (stats != nullptr && stats->target != nullptr) {
        const Vector3 d = FlatDirectionTo(car, *stats->target, avoidingMultiplier);
        desiredAngleCos = Vector3::Dot(forward, d);
        desiredAngle = std::acos(engine::Mathf::Clamp(desiredAngleCos, -1.0f, 1.0f)) * RAD_TO_DEG;
        desiredAngleSgn = AngleDir(forward, d, car.Up());
    } else {
        // No race progress on this car (a test drive, a car off the circuit): hold the heading.
        desiredAngleCos = 1.0f;
        desiredAngle = 0.0f;
        desiredAngleSgn = 0.0f;
    }
    finalAng = std::fmin(std::fabs(desiredAngle), steerLimit) * desiredAngleSgn;

    AnalyzeNextPointsInPath(desiredAngleCos);
    isSteering = std::fabs(desiredAngleCos) < 0.9f;

    if (std::fabs(axles[FRONT_AXLE].steerAngle) > TURN_STEER_ANGLE && v * vMax > CORNER_SPEED_KMH) {
        turnSlippery = slipperyAmount.Evaluate(std::fabs(desiredAngleCos));
        if (turnSlippery < 0.95f) ActivateBrakeFXGroup();
        cTime = 0.0f;
    } else {
        cTime += engine::Time::DeltaTime() / TURN_GRIP_RECOVERY_TIME;
        turnSlippery = engine::Mathf::Lerp(turnSlippery, 1.0f, cTime);
    }
    return finalAng;
}

void ArcadeCar::AnalyzeNextPointsInPath(float targetCos) {
    const engine::Transform& car = GetTransform();
    const engine::Transform* further = nullptr;
    if (stats != nullptr) further = stats->antTarget != nullptr ? stats->antTarget : stats->target;
    // With nothing ahead to look at, the way is as straight as the near target says.
    const float c2 = further != nullptr
                         ? Vector3::Dot(car.Forward(), FlatDirectionTo(car, *further, avoidingMultiplier))
                         : targetCos;
    vCur = CORNER_SPEED_KMH + std::fabs(c2) * (vMax - CORNER_SPEED_KMH);
    // One target ahead of the car and the other behind it: no corner to slow for.
    if (c2 * targetCos < 0.0f) vCur = vMax;
    if (vMax > 0.0f) v = engine::Mathf::Lerp(v, vCur / vMax, 0.8f);
}

void ArcadeCar::ActivateBrakeFXGroup() {
    if (Object().CompareTag("Player") || playerCar == nullptr || brakeSparkles == nullptr) return;
    const engine::Transform& car = GetTransform();
    const Vector3 toPlayer = playerCar->Position() - car.Position();
    const Vector3 d = toPlayer.Normalized();
    bool show = false;
    if (Vector3::Dot(Vector3(d.x, 0.0f, d.z), car.Forward()) < 0.0f)
        show = toPlayer.Magnitude() < SPARKS_DISTANCE;
    if (brakeSparkles->ActiveSelf() != show) brakeSparkles->SetActive(show);
}

}  // namespace game
