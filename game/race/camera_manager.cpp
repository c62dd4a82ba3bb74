/*
 * Places the race camera, either once near the pole slot or on each late frame behind the player's
 * car. A cue from RaceEvents picks the view through the two Activate methods. The grid view is set
 * once and then left alone, while the player view is worked out anew in OnLateFrame and Chase.
 * Both find the track and the car through RaceManager::instance and leave the camera where it is
 * when that is null.
 */
#include "game/race/camera_manager.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "game/race/race_events.h"
#include "game/race/race_manager.h"
#include "game/race/racer_car.h"

namespace game {

using engine::Vector3;

void CameraManager::OnCreate() { instance = this; }

void CameraManager::OnEnable() { RaceEvents::OnCameraCue.Add<&CameraManager::CameraCueReached>(this); }

void CameraManager::OnDisable() { RaceEvents::OnCameraCue.Remove<&CameraManager::CameraCueReached>(this); }

void CameraManager::OnDestroy() {
    // Another manager may have taken the slot since; clearing it regardless would lose that one.
    if (instance == this) instance = nullptr;
}

engine::Camera* CameraManager::MainCamera() const {
    // The race camera sits under this object in a track scene; finding it there allocates nothing.
    if (auto* own = GetComponentInChildren<engine::Camera>()) return own;
    return engine::Camera::Main();
}

void CameraManager::ActivatePlayerCamera() {
    view = View::Player;
    // The camera may still stand at the grid, so the next chase step jumps to its aim instead of
    // sweeping across the track.
    snapNext_ = true;
}

void CameraManager::CameraCueReached(CameraCue cue) {
    if (cue == CameraCue::StartingGrid) {
        ActivateStartingGridCamera();
    } else {
        ActivatePlayerCamera();
    }
}

void CameraManager::ActivateStartingGridCamera() {
    view = View::StartingGrid;
    const RaceManager* race = RaceManager::instance;
    engine::Camera* camera = MainCamera();
    if (race == nullptr || camera == nullptr || race->spawnpoints.empty()) return;
    const engine::Transform& pole = race->spawnpoints.front()->GetTransform();
    const Vector3 eye = pole.TransformPoint(gridViewOffset);
    camera->GetTransform().SetPosition(eye);
    camera->GetTransform().LookAt(pole.Position());
}

void CameraManager::OnLateFrame() {
    if (view != View::Player || !followPlayer) return;
    engine::Camera* camera = MainCamera();
    if (camera == nullptr) return;
    Chase(*camera, engine::Time::DeltaTime(), snapNext_);
    snapNext_ = false;
}

void CameraManager::Chase(engine::Camera& camera, float dt, bool snap) {
    const RaceManager* race = RaceManager::instance;
    if (race == nullptr || race->playerClone == nullptr) return;
    engine::SceneObject& car = *race->playerClone;
    const engine::Transform& body = car.GetTransform();
    // Heading from the car's forward flattened on the ground, so a car on its roof does not flip the view.
    Vector3 forward = body.Forward();
    forward.y = 0.0f;
    // A car pointing straight up or down has almost no heading left once flattened. At a length of
    // 0.01 or less the world's forward stands in, since normalising such a vector gives no usable
    // direction.
    forward = forward.SqrMagnitude() > 1e-4f ? forward.Normalized() : Vector3::Forward();
    const Vector3 wantedEye = body.Position() - forward * chaseDistance + Vector3::Up() * chaseHeight;
    engine::Transform& eye = camera.GetTransform();
    // The exponential keeps the lag nearly independent of frame rate: at 6 per second, a step of
    // 1/60 s closes 1 - exp(-0.1), about 9.5% of the gap.
    const float blend = snap ? 1.0f : 1.0f - std::exp(-followSharpness * dt);
    eye.SetPosition(Vector3::Lerp(eye.Position(), wantedEye, blend));
    eye.LookAt(body.Position() + forward * lookAhead + Vector3::Up() * 1.0f);
    // Reversing widens the view too, and the clamp holds it at the top-speed value: 100 of 200
    // km/h gives 0.5, so 67.5 degrees between 60 and 75.
    const float speedShare = engine::Mathf::Clamp01(std::fabs(RacerCar::SpeedKmh(car)) / topSpeedKmh);
    camera.fieldOfView = engine::Mathf::Lerp(baseFieldOfView, fieldOfViewAtTopSpeed, speedShare);
}

}  // namespace game
