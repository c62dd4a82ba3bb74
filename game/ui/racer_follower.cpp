/*
 * Places the marker `height` above its target; once the target is gone it hides and stays where it
 * was.
 */
#include "game/ui/racer_follower.h"

#include "engine/scene_object.h"

namespace game {

void RacerFollower::OnLateFrame() {
    if (target == nullptr || target->IsDestroyed()) {
        visible = false;
        return;
    }
    visible = target->ActiveInHierarchy();
    GetTransform().SetPosition(target->GetTransform().Position() + engine::Vector3{0.0f, height, 0.0f});
}

}  // namespace game
