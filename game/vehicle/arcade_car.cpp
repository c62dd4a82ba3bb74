#include "game/vehicle/arcade_car.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/layers.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "game/vehicle/race_link.h"

namespace game {

using engine::Quaternion;
using engine::RaycastHit;
using engine::SceneObject;
using engine::Vector3;
using engine::Mathf::Clamp01;

namespace {

// Ground steeper than this (cosine of about 53 degrees against world up) is a wall, not road.
constexpr float MIN_GROUND_UP_DOT = 0.6f;
// The engine pushes 0.2 m above the contact, which keeps the nose from digging in under power.
constexpr float ENGINE_FORCE_HEIGHT = 0.2f;
// The top speed an upgrade by rewarded video unlocks, km/h.
constexpr float BOOSTED_TOP_SPEED_KMH = 375.0f;
constexpr int STAT_SPEED = 0;

}  // namespace

ArcadeCar::ArcadeCar()
    : accelerationCurve(engine::Curve::Linear(0, 0, 5, 100)),
      accelerationCurveReverse(engine::Curve::Linear(0, 0, 5, 20)),
      steerAngleLimit(engine::Curve::Linear(0, 35, 100, 5)),
      steeringResetSpeed(engine::Curve::EaseInOut(0, 30, 100, 10)),
      steeringSpeed(engine::Curve::Linear(0, 2, 100, 0.5f)),
      slipperyAmount(engine::Curve::Linear(0, 1, 250, 0.16f)),
      downForceCurve(engine::Curve::Linear(0, 0, 200, 100)) {}

// ---------------------------------------------------------------- lifecycle

void ArcadeCar::OnCreate() {
    SceneObject** links[4] = {&axles[FRONT_AXLE].wheelVisualLeft, &axles[FRONT_AXLE].wheelVisualRight,
                              &axles[REAR_AXLE].wheelVisualLeft, &axles[REAR_AXLE].wheelVisualRight};
    for (std::size_t i = 0; i < wheelVisualNames.size(); ++i) {
        if (*links[i] != nullptr || wheelVisualNames[i].empty()) continue;
        *links[i] = Object().Find(wheelVisualNames[i]);
        if (*links[i] == nullptr)
            engine::Log::Warning("ArcadeCar '{}': wheel model '{}' not found", Object().name,
                                 wheelVisualNames[i]);
    }
}

void ArcadeCar::OnEnable() {
    brakeGroup = Object().Find("BrakelightGroup");
    brakeSparkles = Object().Find("BrakeFXGroup");
    stats = Object().GetComponent<PathTargets>();
    isBrake = true;
    RaceLink::onPlayerCarActive.Add<&ArcadeCar::ActivatePlayerCar>(this);
    subscribedRewarded_ = Object().CompareTag("Player");
    if (subscribedRewarded_) RaceLink::onRewardedStatVideoAd.Add<&ArcadeCar::RefreshStat>(this);
}

void ArcadeCar::OnDisable() {
    RaceLink::onPlayerCarActive.Remove<&ArcadeCar::ActivatePlayerCar>(this);
    if (subscribedRewarded_) RaceLink::onRewardedStatVideoAd.Remove<&ArcadeCar::RefreshStat>(this);
    subscribedRewarded_ = false;
}

void ArcadeCar::OnStart() {
    // The race statistics may be added after the car template is built; look again before the first step.
    if (stats == nullptr) stats = Object().GetComponent<PathTargets>();
    rb = Object().GetComponent<engine::RigidBody>();
    vMax = accelerationCurve.LastValue();
    if (rb == nullptr) {
        engine::Log::Error("ArcadeCar '{}' has no RigidBody; the car will not drive", Object().name);
        return;
    }
    rb->SetCenterOfMass(centerOfMass);
    mass = rb->Mass();
    world_ = &GetScene().Module<engine::PhysicsWorld>();
}

void ArcadeCar::ActivatePlayerCar() {
    if (engine::SceneObject* player = GetScene().FindWithTag("Player")) {
        playerCar = &player->GetTransform();
        if (auto* car = player->GetComponent<ArcadeCar>()) car->controllable = true;
    }
    if (brakeGroup != nullptr) brakeGroup->SetActive(false);
}

void ArcadeCar::RefreshStat(int stat) {
    if (stat != STAT_SPEED) return;
    ChangeStat(accelerationCurve);
    vMax = accelerationCurve.LastValue();
}

void ArcadeCar::ChangeStat(engine::Curve& curve) { curve.SetLastValue(BOOSTED_TOP_SPEED_KMH); }

void ArcadeCar::Reset(Vector3 position) {
    const float r1 = engine::Random::Range(-1.0f, 1.0f);
    const float r2 = engine::Random::Range(-1.0f, 1.0f);
    const Vector3 newPosition = position + Vector3(r1, 0.0f, r2);
    const float yaw = GetTransform().EulerAngles().y + engine::Random::Range(-10.0f, 10.0f);
    const Quaternion rotation = Quaternion::Euler(0.0f, yaw, 0.0f);
    if (rb != nullptr) {
        rb->Teleport(newPosition, rotation);
        rb->SetVelocity(Vector3::Zero());
        rb->SetAngularVelocity(Vector3::Zero());
    } else {
        GetTransform().SetPositionAndRotation(newPosition, rotation);
    }
    for (Axle& axle : axles) axle.steerAngle = 0.0f;
    engine::Log::Info("Reset {0}, {1}, {2}, Rot {3}", newPosition.x, newPosition.y, newPosition.z, yaw);
}

// ---------------------------------------------------------------- the physics step

void ArcadeCar::OnPhysicsStep() {
    if (rb == nullptr || world_ == nullptr) return;
    const float dt = engine::Time::DeltaTime();

    int poweredAxles = 0;
    for (const Axle& axle : axles) poweredAxles += axle.isPowered ? 1 : 0;
    const int numberOfPoweredWheels = 2 * poweredAxles;
    const int totalWheelsCount = 2 * static_cast<int>(axles.size());

    // These forces use the flags, steer yaw and engine force of the previous step.
    for (Axle& axle : axles) CalculateAxleForces(axle, totalWheelsCount, numberOfPoweredWheels);

    UpdateInput();

    accelerationForceMagnitude = CalcAccelerationForceMagnitude() *
                                 Clamp01(0.8f + (1.0f - GetHandBrakeK()) * 0.2f) * engineForceFactor;

    CalculateAckermannSteering();

    if (AnyWheelOnGround()) {
        const Vector3 down = GetTransform().TransformDirection(Vector3::Down());
        const float downForcePercent =
            downForceCurve.Evaluate(std::fabs(GetSpeed()) * engine::Mathf::MsToKmh);
        rb->AddForceAtPosition(down * rb->Mass() * (downForcePercent / 100.0f) * downForce,
                               rb->WorldCenterOfMass());
    } else {
        afterFlightSlipperyTiresTime = 1.0f;
        // In the air: damp roll and pitch spin, and turn the car's up back towards the sky.
        const Vector3 w = rb->AngularVelocity();
        rb->SetAngularVelocity(w - Vector3(w.x, 0.0f, w.z) * Clamp01(flightStabilizationDamping * dt));
        const Vector3 carUp = GetTransform().Up();
        rb->AddTorque(Vector3::Cross(carUp, Vector3::Up()) * flightStabilizationForce * rb->Mass());
    }

    CountDownSlipperyTimes(dt);
}

bool ArcadeCar::AnyWheelOnGround() const {
    for (const Axle& axle : axles)
        if (axle.wheelDataL.isOnGround || axle.wheelDataR.isOnGround) return true;
    return false;
}

void ArcadeCar::CountDownSlipperyTimes(float dt) {
    for (float* t : {&afterFlightSlipperyTiresTime, &brakeSlipperyTiresTime, &handBrakeSlipperyTiresTime}) {
        if (*t > 0.0f) {
            *t -= dt;  // may end slightly below zero, which reads as "no slip left"
        } else {
            *t = 0.0f;
        }
    }
}

Vector3 ArcadeCar::AttachPointLeft(const Axle& axle) const {
    return GetTransform().TransformPoint(Vector3(-axle.width * 0.5f, axle.offset.y, axle.offset.x));
}

Vector3 ArcadeCar::AttachPointRight(const Axle& axle) const {
    return GetTransform().TransformPoint(Vector3(axle.width * 0.5f, axle.offset.y, axle.offset.x));
}

void ArcadeCar::CalculateAxleForces(Axle& axle, int totalWheelsCount, int numberOfPoweredWheels) {
    const Vector3 wsDownDirection = GetTransform().TransformDirection(Vector3::Down()).Normalized();
    const Vector3 left = AttachPointLeft(axle);
    const Vector3 right = AttachPointRight(axle);

    CalculateWheelForces(axle, wsDownDirection, axle.wheelDataL, left, WHEEL_LEFT_INDEX, totalWheelsCount,
                         numberOfPoweredWheels);
    CalculateWheelForces(axle, wsDownDirection, axle.wheelDataR, right, WHEEL_RIGHT_INDEX, totalWheelsCount,
                         numberOfPoweredWheels);

    // Anti-roll bar: push down the wheel that hangs further out, lift the other.
    const float travelL = 1.0f - Clamp01(axle.wheelDataL.compression);
    const float travelR = 1.0f - Clamp01(axle.wheelDataR.compression);
    const float antiRoll = axle.antiRollForce * (travelL - travelR);
    if (axle.wheelDataL.isOnGround)
        AddForceAtPosition(wsDownDirection * antiRoll, axle.wheelDataL.touchPoint.point);
    if (axle.wheelDataR.isOnGround)
        AddForceAtPosition(wsDownDirection * -antiRoll, axle.wheelDataR.touchPoint.point);
}

void ArcadeCar::CalculateWheelForces(Axle& axle, Vector3 wsDownDirection, WheelData& wheelData,
                                     Vector3 wsAttachPoint, int wheelIndex, int totalWheelsCount,
                                     int numberOfPoweredWheels) {
    const float dt = engine::Time::DeltaTime();

    const Quaternion carRotation = GetTransform().Rotation();
    const Quaternion wheelRotation =
        carRotation * Quaternion::AngleAxis(wheelData.yawRad * RAD_TO_DEG, Vector3::Up());
    const Vector3 wsAxleLeft = wheelRotation * Vector3::Left();

    wheelData.isOnGround = false;
    const float maxDistance = axle.lengthRelaxed + axle.radius;

    // Two rays at the tyre's edges and one at its centre: a wheel half over a kerb edge or a gap counts as
    // in the air, so it never pushes the car sideways off an edge. The three share a direction and a
    // length, so the world casts them together; each hit is the one RayCast would give that ray.
    RaycastHit hitA;
    RaycastHit hitB;
    const std::array<Vector3, 3> origins = {wsAttachPoint + wsAxleLeft * wheelWidth,
                                            wsAttachPoint - wsAxleLeft * wheelWidth, wsAttachPoint};
    const std::array<RaycastHit*, 3> hits = {&hitA, &hitB, &wheelData.touchPoint};
    const std::uint32_t found = world_->RaycastParallel(origins, wsDownDirection, hits, maxDistance,
                                                        engine::Layers::DefaultRaycastLayers, GroundFilter());
    wheelRay = engine::Ray(wsAttachPoint, wsDownDirection);

    if (found != 0b111u) {
        wheelData.compressionPrev = wheelData.compression;
        wheelData.compression = Clamp01(wheelData.compression - dt);
        return;
    }

    wheelData.isOnGround = true;
    wheelData.compression =
        1.0f - Clamp01((wheelData.touchPoint.distance - axle.radius) / axle.lengthRelaxed);

    // Suspension: spring against compression, damper against its rate of change.
    const float spring = -wheelData.compression * axle.stiffness -
                         axle.damping * (wheelData.compression - wheelData.compressionPrev) / dt;
    wheelData.compressionPrev = wheelData.compression;
    const Vector3 touch = wheelData.touchPoint.point;
    const Vector3 touchNormal = wheelData.touchPoint.normal;
    AddForceAtPosition(wsDownDirection * (spring * Vector3::Dot(touchNormal, -wsDownDirection)), touch);

    // Contact frame from the ground under the tyre's two edges.
    const Vector3 cUp = touchNormal;
    const Vector3 cLeft = (hitA.point - hitB.point).Normalized();
    const Vector3 cForward = Vector3::Cross(cUp, cLeft);
    const Vector3 w = rb->GetPointVelocity(touch);

    // The force that would cancel this wheel's share of the sliding within one step.
    const Vector3 slide = (cLeft * Vector3::Dot(w, cLeft) + cForward * Vector3::Dot(w, cForward)) * 0.5f;
    const float bodyMass = rb->Mass();
    const Vector3 slidingForce = slide * bodyMass / dt / static_cast<float>(totalWheelsCount);

    float k = 1.0f;
    if (afterFlightSlipperyTiresTime > 0.0f)
        k = std::fmin(1.0f, engine::Mathf::Lerp(1.0f, axle.afterFlightSlipperyK,
                                                Clamp01(afterFlightSlipperyTiresTime)));
    if (brakeSlipperyTiresTime > 0.0f)
        k = std::fmin(k, engine::Mathf::Lerp(1.0f, axle.brakeSlipperyK, Clamp01(brakeSlipperyTiresTime)));
    const float handBrakeK = GetHandBrakeK();
    if (handBrakeK > 0.0f) k = std::fmin(k, engine::Mathf::Lerp(1.0f, axle.handBrakeSlipperyK, handBrakeK));
    const float frictionK = Clamp01(axle.laterialFriction) * k * (turnSlippery * axle.turnSlipperyK);

    const Vector3 friction = slidingForce * -frictionK;
    Vector3 longitudinal = cForward * Vector3::Dot(friction, cForward);

    const bool brake = wheelIndex == WHEEL_LEFT_INDEX ? axle.brakeLeft : axle.brakeRight;
    const bool handBrake = wheelIndex == WHEEL_LEFT_INDEX ? axle.handBrakeLeft : axle.handBrakeRight;
    if (brake || handBrake) {
        const float magnitude =
            engine::Mathf::Clamp(axle.brakeForceMag * bodyMass, 0.0f, longitudinal.Magnitude());
        Vector3 brakeForce = longitudinal.Normalized() * magnitude;
        if (handBrake) brakeForce *= 0.8f;
        longitudinal -= brakeForce;
    } else if (!isAcceleration && !isReverseAcceleration) {
        longitudinal *= 1.0f - Clamp01(axle.rollingFriction);
    }

    // Sideways the tyre always grips; along its heading it holds only as much as brakes or rolling
    // resistance ask for, and nothing under throttle.
    AddForceAtPosition(friction - longitudinal, touch);

    if (isBrake || !axle.isPowered || std::fabs(accelerationForceMagnitude) <= 0.01f) return;
    AddForceAtPosition(
        cForward * (accelerationForceMagnitude / static_cast<float>(numberOfPoweredWheels) / dt),
        touch - wsDownDirection * ENGINE_FORCE_HEIGHT);
}

void ArcadeCar::AddForceAtPosition(Vector3 force, Vector3 position) {
    rb->AddForceAtPosition(force, position);
}

// Only solid ground carries a wheel: triggers, the car itself and faces too steep to stand on are
// refused, and so is every other car. A wheel that lands on a car alongside would feel its roof as a
// fully compressed spring (and the damper as a jump of the whole travel in one step), which throws the
// car metres into the air; only static or kinematic ground counts, so moving bodies are not even tested.
engine::RayFilter ArcadeCar::GroundFilter() const {
    engine::RayFilter ground;
    ground.ignore = rb;
    ground.skipTriggers = true;
    ground.staticAndKinematicOnly = true;
    ground.minNormalUp = MIN_GROUND_UP_DOT;
    return ground;
}

bool ArcadeCar::RayCast(const engine::Ray& ray, float maxDistance, RaycastHit& nearestHit) {
    return world_->Raycast(ray, nearestHit, maxDistance, engine::Layers::DefaultRaycastLayers,
                           GroundFilter());
}

// ---------------------------------------------------------------- speed and engine force

float ArcadeCar::GetSpeed() {
    if (rb == nullptr) return 0.0f;
    if (!RaceLink::raceStarted) {
        // Held on the grid: whatever pushed the car this step is undone.
        rb->SetVelocity(Vector3::Zero());
        rb->SetAngularVelocity(Vector3::Zero());
        isBrake = false;
        return 0.0f;
    }
    const Vector3 forward = rb->Rotation() * Vector3::Forward();
    const float d = Vector3::Dot(rb->Velocity(), forward);
    speed = (forward * d).Magnitude() * engine::Mathf::Sign(d);
    return speed;
}

float ArcadeCar::CalcAccelerationForceMagnitude() {
    if (!isAcceleration && !isReverseAcceleration) return 0.0f;
    speed = GetSpeed();
    const float dt = engine::Time::DeltaTime();
    if (isAcceleration) return GetAccelerationForceMagnitude(accelerationCurve, speed, dt);
    return -GetAccelerationForceMagnitude(accelerationCurveReverse, -speed, dt);
}

float ArcadeCar::GetAccelerationForceMagnitude(const engine::Curve& curve, float speedMetersPerSec,
                                               float dt) {
    if (!RaceLink::raceStarted) return 0.0f;
    speedKmH = speedMetersPerSec * engine::Mathf::MsToKmh;
    const int keyCount = curve.Length();
    if (keyCount == 0) return 0.0f;

    float target = 0.0f;
    if (keyCount == 1) {
        target = curve.Keys().front().value;
    } else {
        CurveTimeSearch& search = &curve == &accelerationCurve          ? curveSearches_[0]
                                  : &curve == &accelerationCurveReverse ? curveSearches_[1]
                                                                        : curveSearches_[2];
        float t = 0.0f;
        if (search.Find(curve, speedKmH, t)) {
            target = curve.Evaluate(t + dt);
        } else {
            if (debugDraw) engine::Log::Info("Max speed reached!");
            target = curve.LastValue();
        }
    }
    return std::fmax(mass * (target - speedKmH) / engine::Mathf::MsToKmh, 0.0f);
}

float ArcadeCar::GetHandBrakeK() const {
    const float x = handBrakeSlipperyTiresTime / std::fmax(0.1f, handBrakeSlipperyTime);
    return x * x * x * (x * (6.0f * x - 15.0f) + 10.0f);
}

float ArcadeCar::GetSteeringHandBrakeK() const { return Clamp01(0.4f + (1.0f - GetHandBrakeK()) * 0.6f); }

float ArcadeCar::GetSteerAngleLimitInDeg(float speedKmHValue) {
    speedKmH = speedKmHValue * GetSteeringHandBrakeK();
    return steerAngleLimit.Evaluate(speedKmH);
}

}  // namespace game
