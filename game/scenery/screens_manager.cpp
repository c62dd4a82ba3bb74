/*
 * Keeps the transform and its starting yaw on creation, then on start replaces the yaw if the
 * current stage is mirrored.
 */
#include "game/scenery/screens_manager.h"

#include "engine/transform.h"
#include "game/progression/stage_info.h"
#include "game/progression/stage_manager.h"

namespace game {

void ScreensManager::OnCreate() {
    theObjectTransform = &GetTransform();
    yNormalRotationDegrees = theObjectTransform->EulerAngles().y;
}

void ScreensManager::OnStart() {
    const StageInfo* stage = StageManager::currentStage;
    // Having no current stage counts as a normal one.
    if (stage == nullptr || !stage->mirrorMode) return;
    engine::Vector3 euler = theObjectTransform->EulerAngles();
    euler.y = yMirrorRotationDegrees;
    theObjectTransform->SetEulerAngles(euler);
}

}  // namespace game
