/*
 * Resolves the target and its optional car once at start, then each frame turns the remembered
 * position into a new camera pose. `curPos` carries that position between frames without the
 * orbit, and the yaw is applied on top of it last. A target path that finds nothing at the start
 * is not tried again.
 */
#include "game/vehicle/camera_car.h"

#include "engine/render/camera.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/transform.h"
#include "game/vehicle/arcade_car.h"
#include "game/vehicle/orbit_keys.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

CameraCar::CameraCar() : fovCurve(engine::Curve::Linear(0.0f, 60.0f, 120.0f, 40.0f)) {}

void CameraCar::OnStart() {
    cameraComponent = Object().GetComponent<engine::Camera>();
    if (target == nullptr && !targetPath.empty()) target = GetScene().Find(targetPath);
    if (target != nullptr) carComponent = target->GetComponent<ArcadeCar>();
    curPos = GetTransform().Position();
}

Vector2 CameraCar::FollowPoint(Vector3 current, Vector3 targetPosition, float distance) {
    Vector2 dir{current.x - targetPosition.x, current.z - targetPosition.z};
    float length = dir.Magnitude();
    // The camera moves only when the gap exceeds `distance`: 12 m away with a distance of 10, it
    // is pulled in 2 m, while at 8 m it stays put. With a distance of zero or more, the division
    // never meets a zero length.
    if (length > distance) {
        Vector2 n = dir / length;
        return {targetPosition.x + n.x * distance, targetPosition.z + n.y * distance};
    }
    return {current.x, current.z};
}

void CameraCar::ReadOrbitKeys() { OrbitKeys::Read(yaw); }

void CameraCar::OnFrame() {
    ReadOrbitKeys();
    if (target == nullptr || target->IsDestroyed()) return;
    Vector3 targetPosition = target->GetTransform().Position();
    Vector2 horizontal = FollowPoint(curPos, targetPosition, distance);
    engine::Transform& t = GetTransform();
    Vector3 lookPoint{targetPosition.x, targetPosition.y + targetHeightOffset, targetPosition.z};
    t.SetPosition({horizontal.x, targetPosition.y + cameraHeightOffset, horizontal.y});
    t.LookAt(lookPoint, Vector3::Up());
    if (carComponent != nullptr && cameraComponent != nullptr)
        cameraComponent->fieldOfView = fovCurve.Evaluate(carComponent->GetSpeed() * engine::Mathf::MsToKmh);
    curPos = t.Position();
    // The orbit turns the view about the look point, after the follow position is remembered, so the
    // swing does not feed back into the trailing.
    engine::Quaternion orbit = engine::Quaternion::AngleAxis(yaw, Vector3::Up());
    // Position and rotation take the same turn, so the look point stays centred in the view.
    t.SetPosition(lookPoint + orbit * (t.Position() - lookPoint));
    t.SetRotation(orbit * t.Rotation());
}

}  // namespace game
