/*
 * Glides the camera to one of two points in a routine that advances once per frame. Both poses are
 * read when the move begins, so a target that moves later is not followed. A new request stops the
 * running move and starts from wherever the camera then stands.
 */
#include "game/progression/garage_cam_manager.h"

#include <algorithm>

#include "engine/math.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace game {

void GarageCamManager::SetMainMenuCam() { MoveTo(mainPoint); }
void GarageCamManager::SetGarageCam() { MoveTo(garagePoint); }

void GarageCamManager::MoveTo(engine::Transform* target) {
    if (cam == nullptr || target == nullptr) return;
    // Two routines at once would both write the camera's pose each frame.
    if (moving_) StopRoutine(move_);
    move_ = StartRoutine(Move(target));
}

engine::Routine GarageCamManager::Move(engine::Transform* target) {
    moving_ = true;
    const engine::Vector3 fromPosition = cam->Position(), toPosition = target->Position();
    const engine::Vector3 fromAngles = cam->EulerAngles(), toAngles = target->EulerAngles();
    const float dist = engine::Vector3::Distance(fromPosition, toPosition);
    // With no distance to cover t starts at 1, which skips the loop and its division by dist.
    float t = dist > 0.0f ? 0.0f : 1.0f;
    if (dist <= 0.0f) cam->SetPositionAndRotation(toPosition, target->Rotation());
    while (t < 1.0f) {
        // At speed 100 over 50 units, a frame of 0.1 seconds adds 0.2 to t. The cap at 1 makes the
        // last step land on the target.
        t = std::min(t + speed / dist * engine::Time::DeltaTime(), 1.0f);
        // Angle by angle, with no wrap-around: the blend turns the long way round past 180 degrees.
        const engine::Vector3 angles{engine::Mathf::LerpUnclamped(fromAngles.x, toAngles.x, t),
                                     engine::Mathf::LerpUnclamped(fromAngles.y, toAngles.y, t),
                                     engine::Mathf::LerpUnclamped(fromAngles.z, toAngles.z, t)};
        cam->SetPositionAndRotation(engine::Vector3::Lerp(fromPosition, toPosition, t),
                                    engine::Quaternion::Euler(angles));
        co_await engine::EndOfFrame();
    }
    co_await engine::EndOfFrame();
    moving_ = false;
}

}  // namespace game
