#include "game/vehicle/race_camera.h"

#include <cmath>

#include "engine/layers.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "game/vehicle/arcade_car.h"
#include "game/vehicle/race_link.h"

namespace game {

using engine::Mathf::Clamp01;
using engine::Quaternion;
using engine::Vector3;

namespace {

// A frame longer than this (a hitch, a scene load) does not fling the camera.
constexpr float MAX_CAMERA_STEP = 0.1f;
// Pulled in closer than this (metres) before another car, the camera looks down on the player's car
// instead, from this far behind the point it looks at.
constexpr float MIN_CHASE_DISTANCE = 1.5f;
constexpr float OVERHEAD_BACK = 0.6f;
// Too close for the whole car to lie beyond the near clip plane, the camera climbs towards this
// elevation above the car (degrees), in steps, to the first spot a wall or a car leaves clear.
constexpr float HIGHEST_ELEVATION = 75.0f;
constexpr int CLIMB_STEPS = 5;

float HeadingYaw(const engine::Transform& t) {
    Vector3 f = t.Forward();
    if (f.x * f.x + f.z * f.z < 1e-8f) return 0.0f;
    return std::atan2(f.x, f.z) / engine::Mathf::Deg2Rad;
}

}  // namespace

float RaceCamera::FieldOfViewForSpeed(float kmh, float restFov, float fullFov, float fullSpeedKmh) {
    float t = fullSpeedKmh > 0.0f ? Clamp01(std::fabs(kmh) / fullSpeedKmh) : 1.0f;
    // Eased so the view opens up mostly at high speed, where it sells the speed.
    return engine::Mathf::Lerp(restFov, fullFov, t * t * (3.0f - 2.0f * t));
}

Vector3 RaceCamera::ChasePosition(Vector3 carPosition, float headingYawDeg, float distance, float height) {
    Vector3 back{-std::sin(headingYawDeg * engine::Mathf::Deg2Rad), 0.0f,
                 -std::cos(headingYawDeg * engine::Mathf::Deg2Rad)};
    return carPosition + back * distance + Vector3::Up() * height;
}

float RaceCamera::Damping(float sharpness, float dt) { return std::exp(-std::max(sharpness, 0.0f) * std::max(dt, 0.0f)); }

float RaceCamera::FollowedSpeedKmh() const {
    return car_ != nullptr ? std::fabs(car_->speed) * engine::Mathf::MsToKmh : 0.0f;
}

void RaceCamera::OnStart() {
    camera_ = Object().GetComponent<engine::Camera>();
    if (camera_ != nullptr) fov_ = camera_->fieldOfView;
}

void RaceCamera::OnEnable() {
    RaceLink::onPlayerCarActive.Add<&RaceCamera::PlayerCarActive>(this);
}

void RaceCamera::OnDisable() { RaceLink::onPlayerCarActive.Remove<&RaceCamera::PlayerCarActive>(this); }

// Raised when the countdown begins and again at "GO!": the first time the camera swoops behind the car.
void RaceCamera::PlayerCarActive() {
    if (!playerCarActive_) snap_ = true;
    playerCarActive_ = true;
}

void RaceCamera::FindTarget() {
    if (target == nullptr || target->IsDestroyed() || !target->ActiveInHierarchy()) {
        engine::SceneObject* player = GetScene().FindWithTag("Player");
        if (player != target) {
            target = player;
            car_ = nullptr;
            snap_ = true;
        }
    }
    if (target != nullptr && car_ == nullptr) {
        car_ = target->GetComponent<ArcadeCar>();
        body_ = target->GetComponent<engine::RigidBody>();
        eye_ = target->Find("DriverEye");
        MeasureCar();
    }
}

// The body's box (a car's first box collider; the cabin's sits within its length) seen from the point
// the camera looks at. A car without one counts as a point.
void RaceCamera::MeasureCar() {
    carReach_ = 0.0f;
    const auto* box = target->GetComponent<engine::BoxCollider>();
    if (box == nullptr) return;
    const Vector3 half = box->Size() * 0.5f;
    const Vector3 fromLook = box->Center() - Vector3::Up() * lookHeight;
    for (float x : {-half.x, half.x})
        for (float y : {-half.y, half.y})
            for (float z : {-half.z, half.z})
                carReach_ = std::max(carReach_, (fromLook + Vector3{x, y, z}).Magnitude());
}

void RaceCamera::OnLateFrame() {
    if (waitForPlayerCarActive && !playerCarActive_) return;
    FindTarget();
    if (target == nullptr) return;
    float dt = std::min(engine::Time::DeltaTime(), MAX_CAMERA_STEP);
    // The stored speed, not GetSpeed(): asking for it before the start would hold the car.
    float kmh = FollowedSpeedKmh();
    if (mode == Mode::FirstPerson) UpdateFirstPerson(kmh);
    else UpdateChase(dt, kmh);
    snap_ = false;
}

void RaceCamera::UpdateChase(float dt, float kmh) {
    const engine::Transform& car = target->GetTransform();
    Vector3 carPosition = car.Position();
    float heading = HeadingYaw(car);
    if (snap_) {
        yaw_ = heading;
    } else {
        yaw_ = engine::Mathf::LerpAngle(yaw_, heading, 1.0f - Damping(headingSharpness, dt));
    }
    Vector3 wanted = ChasePosition(carPosition, yaw_, distance, height);
    position_ = snap_ ? wanted : Vector3::Lerp(wanted, position_, Damping(positionSharpness, dt));
    Vector3 lookPoint = carPosition + Vector3::Up() * lookHeight;
    Vector3 placed =
        KeepCarInView(lookPoint, KeepOutOfCars(lookPoint, KeepOutOfWalls(lookPoint, position_), dt));

    engine::Transform& t = GetTransform();
    t.SetPosition(placed);
    Vector3 forward = lookPoint - placed;
    if (forward.Magnitude() > 1e-4f) t.SetRotation(Quaternion::LookRotation(forward.Normalized()));
    float fov = FieldOfViewForSpeed(kmh, restFieldOfView, fullSpeedFieldOfView, fullSpeedKmh);
    fov_ = snap_ ? fov : engine::Mathf::Lerp(fov, fov_, Damping(3.0f, dt));
    if (camera_ != nullptr) camera_->fieldOfView = fov_;
}

void RaceCamera::UpdateFirstPerson(float kmh) {
    const engine::Transform& car = target->GetTransform();
    engine::Transform& t = GetTransform();
    Vector3 eye = eye_ != nullptr ? eye_->GetTransform().Position() : car.TransformPoint(eyeOffset);
    t.SetPositionAndRotation(eye, car.Rotation());
    // From the cockpit speed reads much faster, so the view opens less.
    fov_ = FieldOfViewForSpeed(kmh, restFieldOfView, (restFieldOfView + fullSpeedFieldOfView) * 0.5f, fullSpeedKmh);
    if (camera_ != nullptr) camera_->fieldOfView = fov_;
}

// A ray from the car's roof to the wanted spot; a wall on the way pulls the camera in front of it.
Vector3 RaceCamera::KeepOutOfWalls(Vector3 lookPoint, Vector3 wanted) const {
    float distance = 0.0f;
    if (!WallInTheWay(lookPoint, wanted, distance)) return wanted;
    Vector3 toCamera = wanted - lookPoint;
    float length = toCamera.Magnitude();
    float keep = std::max(distance - wallMargin, 0.5f);
    return lookPoint + toCamera / length * std::min(keep, length);
}

}  // namespace game

namespace game {

// Another car between the car's roof and the camera spot (or around the spot): how far along it is.
bool RaceCamera::CarInTheWay(Vector3 lookPoint, Vector3 spot, float& distance) const {
    Vector3 toSpot = spot - lookPoint;
    float length = toSpot.Magnitude();
    if (length < 1e-3f) return false;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(GetScene(), engine::Ray(lookPoint, toSpot / length), hit,
                                  length + carMargin, engine::Layers::Mask({"Vehicle"}), body_))
        return false;
    distance = hit.distance;
    return true;
}

// A car close behind the player's would fill the view or swallow the camera: the camera rises to look
// over it, at once, and settles back down gently once the way is clear. When even the highest spot is
// blocked, it pulls in before the other car.
Vector3 RaceCamera::KeepOutOfCars(Vector3 lookPoint, Vector3 wanted, float dt) {
    constexpr int LIFT_STEPS = 3;
    float distance = 0.0f;
    float needed = maxCarLift;
    for (int i = 0; i <= LIFT_STEPS; ++i) {
        float lift = maxCarLift * static_cast<float>(i) / LIFT_STEPS;
        if (!CarInTheWay(lookPoint, wanted + Vector3::Up() * lift, distance)) {
            needed = lift;
            break;
        }
    }
    lift_ = snap_ || needed > lift_ ? needed : engine::Mathf::Lerp(needed, lift_, Damping(2.0f, dt));
    Vector3 placed = wanted + Vector3::Up() * lift_;
    if (!CarInTheWay(lookPoint, placed, distance)) return placed;
    Vector3 toCamera = placed - lookPoint;
    float keep = distance - carMargin;
    if (keep >= MIN_CHASE_DISTANCE)
        return lookPoint + toCamera.Normalized() * std::min(keep, toCamera.Magnitude());
    // Bumper to bumper: look down on the car from just behind its roof.
    Vector3 back = Vector3{toCamera.x, 0.0f, toCamera.z};
    back = back.Magnitude() > 1e-4f ? back.Normalized() : Vector3::Back();
    return lookPoint + Vector3::Up() * maxCarLift + back * OVERHEAD_BACK;
}

}  // namespace game

namespace game {

// A wall or a piece of scenery between the car's roof and the spot (or just beyond it): how far along.
bool RaceCamera::WallInTheWay(Vector3 lookPoint, Vector3 spot, float& distance) const {
    Vector3 toSpot = spot - lookPoint;
    float length = toSpot.Magnitude();
    if (length < 1e-3f) return false;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(GetScene(), engine::Ray(lookPoint, toSpot / length), hit, length + wallMargin,
                                  engine::Layers::Mask({"Boundaries", "Scenery"})))
        return false;
    distance = hit.distance;
    return true;
}

// The chase view's near clip plane (2.3 m) cuts away whatever is nearer: a camera pulled in close by a
// wall behind the car, or by the field queuing behind a car at a standstill, lost the car from view.
// Nearer than the whole car allows, the camera keeps that distance and climbs instead, looking down on
// the car from the first height a wall or another car leaves clear.
Vector3 RaceCamera::KeepCarInView(Vector3 lookPoint, Vector3 placed) const {
    const float nearClip = camera_ != nullptr ? camera_->nearClip : 0.0f;
    const float needed = nearClip + carReach_;
    Vector3 toCamera = placed - lookPoint;
    const float length = toCamera.Magnitude();
    if (length >= needed || needed <= 0.0f) return placed;
    // Straight above the look point there is no "behind": behind the car's heading then.
    Vector3 back{toCamera.x, 0.0f, toCamera.z};
    if (back.Magnitude() < 1e-4f)
        back = ChasePosition(Vector3::Zero(), HeadingYaw(target->GetTransform()), 1.0f, 0.0f);
    back = back.Normalized();
    const float lowest =
        length > 1e-4f ? std::asin(engine::Mathf::Clamp(toCamera.y / length, -1.0f, 1.0f)) : 0.0f;
    const float highest = HIGHEST_ELEVATION * engine::Mathf::Deg2Rad;
    Vector3 spot = placed;
    float distance = 0.0f;
    for (int i = 0; i <= CLIMB_STEPS; ++i) {
        const float elevation =
            engine::Mathf::Lerp(std::min(lowest, highest), highest, static_cast<float>(i) / CLIMB_STEPS);
        spot = lookPoint + (back * std::cos(elevation) + Vector3::Up() * std::sin(elevation)) * needed;
        if (!WallInTheWay(lookPoint, spot, distance) && !CarInTheWay(lookPoint, spot, distance)) return spot;
    }
    return spot;
}

}  // namespace game
