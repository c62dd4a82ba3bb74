#include "game/vehicle/check_surface.h"

#include <algorithm>

#include "engine/layers.h"
#include "engine/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/ray.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "game/vehicle/arcade_car.h"
#include "game/vehicle/race_link.h"

namespace game {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

// Closer than this a hit would blow the 15 / distance push up; a ray never starts inside a collider, so
// only a car touching the ray point gets here.
constexpr float MIN_PUSH_DISTANCE = 0.5f;

// The ray points' places on the car (x right, y up, z forward, metres).
constexpr Vector3 CENTRE_POINT{0.0f, 0.4f, 4.0f};
constexpr Vector3 RIGHT_POINT{1.2f, 0.4f, 4.0f};
constexpr Vector3 MIDDLE_RIGHT_POINT{1.3f, 0.4f, 0.0f};
constexpr Vector3 LEFT_POINT{-1.2f, 0.4f, 4.0f};
constexpr Vector3 MIDDLE_LEFT_POINT{-1.3f, 0.4f, 0.0f};

Transform* MakePoint(engine::Scene& scene, engine::SceneObject& car, const char* name, Vector3 local) {
    engine::SceneObject& point = scene.CreateObject(name, &car);
    Transform& t = point.GetTransform();
    t.localPosition = local;
    t.localRotation = Quaternion::Identity();
    return &t;
}

Vector3 Turned(Vector3 direction, Vector3 up, float degrees) {
    return Quaternion::AngleAxis(degrees, up) * direction;
}

float Push(float distance, float weight) {
    return CheckSurface::FORWARD_RAY_LENGTH / std::max(distance, MIN_PUSH_DISTANCE) * weight;
}

}  // namespace

void CheckSurface::OnCreate() {
    trf = &GetTransform();
    stats = Object().GetComponent<PathTargets>();
}

void CheckSurface::OnEnable() {
    CreateRayPoints();
    mCar = Object().GetComponent<ArcadeCar>();
    myLayerMask = engine::Layers::Mask({"Vehicle"});
}

void CheckSurface::CreateRayPoints() {
    // Once per component: re-enabling a car reuses its points instead of piling up copies.
    if (rayPoint != nullptr) return;
    engine::Scene& scene = GetScene();
    engine::SceneObject& car = Object();
    rayPoint = MakePoint(scene, car, "RayPoint", CENTRE_POINT);
    rayPointRight = MakePoint(scene, car, "RayPointRight", RIGHT_POINT);
    rayPointMiddleRight = MakePoint(scene, car, "RayPointMiddleRight", MIDDLE_RIGHT_POINT);
    rayPointLeft = MakePoint(scene, car, "RayPointLeft", LEFT_POINT);
    rayPointMiddleLeft = MakePoint(scene, car, "RayPointMiddleLeft", MIDDLE_LEFT_POINT);
}

// The ray points sit at fixed places on the car with no turn of their own, so where they are and which
// way they face follow from the car's transform alone, by the same arithmetic their own transforms do
// (the car's rotation times theirs, the identity): the car is read once a frame instead of each point,
// an object of its own elsewhere in memory, once for every ray and direction.
void CheckSurface::ReadCarFrame() {
    const Quaternion rotation = trf->Rotation() * Quaternion::Identity();
    up_ = rotation * Vector3::Up();
    right_ = rotation * Vector3::Right();
    forward_ = rotation * Vector3::Forward();
}

Vector3 CheckSurface::PointPosition(Vector3 local) const { return trf->TransformPoint(local); }

bool CheckSurface::Cast(Vector3 from, Vector3 direction, float length, engine::RaycastHit& hit,
                        std::uint32_t mask) {
    const engine::RigidBody* own = mCar != nullptr ? mCar->rb : nullptr;
    return engine::Physics::Raycast(GetScene(), engine::Ray(from, direction), hit, length, mask, own);
}

bool CheckSurface::CornerOut(Vector3 local) {
    engine::RaycastHit hit;
    // Over nothing (a jump, a gap) is not out: only ground that is there and is not road counts.
    if (!Cast(PointPosition(local), -up_, DOWN_RAY_LENGTH, hit, engine::Layers::DefaultRaycastLayers))
        return false;
    return hit.collider == nullptr || !hit.collider->Object().CompareTag("Track");
}

bool CheckSurface::IsFaster(const engine::RaycastHit& hit) {
    if (hit.collider == nullptr) return false;
    ArcadeCar* other = hit.collider->Object().GetComponentInParent<ArcadeCar>();
    if (other == nullptr || other == mCar) return false;
    return other->GetSpeed() > mCar->GetSpeed();
}

bool CheckSurface::SideCheck() {
    engine::RaycastHit side;
    const Vector3 right = PointPosition(MIDDLE_RIGHT_POINT);
    if (Cast(right, Turned(right_, up_, -SIDE_RAY_ANGLE), SIDE_RAY_LENGTH, side, myLayerMask)) {
        if (side.distance < SIDE_CLEARANCE) return false;
    } else if (Cast(right, Turned(right_, up_, SIDE_RAY_ANGLE), SIDE_RAY_LENGTH, side, myLayerMask)) {
        if (side.distance < SIDE_CLEARANCE) return false;
    }
    const Vector3 left = PointPosition(MIDDLE_LEFT_POINT);
    const Vector3 leftDir = -right_;
    const bool seen = Cast(left, Turned(leftDir, up_, -SIDE_RAY_ANGLE), SIDE_RAY_LENGTH, side, myLayerMask) ||
                      Cast(left, Turned(leftDir, up_, SIDE_RAY_ANGLE), SIDE_RAY_LENGTH, side, myLayerMask);
    if (!seen) {
        mCar->avoidingCars = false;
        return true;
    }
    return side.distance >= SIDE_CLEARANCE;
}

bool CheckSurface::ForwardCheck() {
    // Right corner: a car there pushes the aim to the left.
    const Vector3 right = PointPosition(RIGHT_POINT);
    float weight = maxAvoidingSteer;
    bool hit = Cast(right, forward_, FORWARD_RAY_LENGTH, hitR, myLayerMask);
    if (!hit) {
        weight = minAvoidingSteer;
        hit = Cast(right, Turned(forward_, up_, FORWARD_RAY_ANGLE), FORWARD_RAY_LENGTH, hitR, myLayerMask);
    }
    if (hit) {
        if (IsFaster(hitR)) return false;
        rCar = true;
        mCar->avoidingCars = true;
        avoidingMultiplier -= Push(hitR.distance, weight);
    }

    // Left corner: a car there pushes the aim to the right.
    const Vector3 left = PointPosition(LEFT_POINT);
    weight = maxAvoidingSteer;
    hit = Cast(left, forward_, FORWARD_RAY_LENGTH, hitL, myLayerMask);
    if (!hit) {
        weight = minAvoidingSteer;
        hit = Cast(left, Turned(forward_, up_, -FORWARD_RAY_ANGLE), FORWARD_RAY_LENGTH, hitL, myLayerMask);
    }
    if (hit) {
        if (IsFaster(hitL)) return false;
        lCar = true;
        mCar->avoidingCars = true;
        avoidingMultiplier += Push(hitL.distance, weight);
    }

    // Centre: a car filling both corners' rays needs one more push to pick a side (the left).
    if (Cast(PointPosition(CENTRE_POINT), forward_, FORWARD_RAY_LENGTH, hitF, myLayerMask) && rCar && lCar) {
        fCar = true;
        mCar->avoidingCars = true;
        if (hitF.distance < FORWARD_RAY_LENGTH) avoidingMultiplier -= Push(hitF.distance, maxAvoidingSteer);
    }
    return true;
}

void CheckSurface::ClampCarOffset() {
    mCar->avoidingMultiplier =
        engine::Mathf::Clamp(mCar->avoidingMultiplier, -maxAvoidingOffset, maxAvoidingOffset);
}

void CheckSurface::OnFrame() {
    if (!RaceLink::raceStarted || mCar == nullptr || rayPoint == nullptr) return;
    // The race adds its statistics after the car template is built.
    if (stats == nullptr) stats = Object().GetComponent<PathTargets>();
    const float dt = engine::Time::DeltaTime();

    ReadCarFrame();
    outRight = CornerOut(RIGHT_POINT);
    outLeft = CornerOut(LEFT_POINT);
    mCar->penalty = outRight && outLeft;

    if (mCar->penalty) {
        cTime += dt;
        if (cTime >= RESPAWN_AFTER) {
            if (RaceLink::respawnRacer != nullptr && stats != nullptr && stats->target != nullptr)
                RaceLink::respawnRacer(Object(), *stats->target, RESPAWN_IGNORE_COLLISION);
            cTime = 0.0f;
        }
    } else {
        cTime = 0.0f;
    }

    // The player's car drives where the player steers it.
    if (mCar->controllable) return;

    // Edge nudge: one corner off the road turns the car back towards it.
    if (outRight) {
        mCar->avoidingMultiplier -= minAvoidingSteer;
    } else if (outLeft) {
        mCar->avoidingMultiplier += minAvoidingSteer;
    }
    ClampCarOffset();

    rCar = fCar = lCar = false;
    // A car close beside us: keep the aim we have rather than swerve into it.
    if (mCar->avoidingCars && !SideCheck()) return;
    if (!ForwardCheck()) return;

    if (!fCar && !lCar && !rCar && !mCar->avoidingCars) avoidingMultiplier = 0.0f;
    avoidingMultiplier = engine::Mathf::Clamp(avoidingMultiplier, -maxAvoidingOffset, maxAvoidingOffset);
    mCar->avoidingMultiplier =
        engine::Mathf::Lerp(mCar->avoidingMultiplier, avoidingMultiplier, dt * AIM_EASE_RATE);
    ClampCarOffset();
}

}  // namespace game
