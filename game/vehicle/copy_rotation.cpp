/*
 * Finds the source object once at the start, then overwrites this object's rotation from it every
 * frame.
 */
#include "game/vehicle/copy_rotation.h"

#include "engine/scene_object.h"
#include "engine/transform.h"

namespace game {

void CopyRotation::OnStart() {
    // A wheel assigned beforehand takes precedence over the path.
    if (wheel != nullptr || wheelPath.empty()) return;
    engine::SceneObject* root = &Object();
    while (root->Parent() != nullptr) root = root->Parent();
    wheel = root->Find(wheelPath);
}

void CopyRotation::OnFrame() {
    if (wheel == nullptr || wheel->IsDestroyed()) return;
    engine::Vector3 euler = wheel->GetTransform().EulerAngles();
    GetTransform().SetEulerAngles({-90.0f, euler.y, euler.z});
}

}  // namespace game
