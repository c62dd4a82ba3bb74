/*
 * Looks up the tagged object and the projector once at creation, then joins them at each enabling.
 */
#include "game/race/shadow_target_setter.h"

#include "engine/log.h"
#include "engine/render/draw_target.h"
#include "engine/scene.h"
#include "engine/scene_object.h"

namespace game {

void ShadowTargetSetter::OnCreate() {
    shadowTarget = GetScene().FindWithTag(TAG);
    dto = GetComponent<engine::DrawTarget>();
    if (dto == nullptr)
        engine::Log::Warning("ShadowTargetSetter on '{}': no shadow projector", Object().name);
}

// If either is missing, the projector's target is left as it was.
void ShadowTargetSetter::OnEnable() {
    if (shadowTarget != nullptr && dto != nullptr) dto->target = shadowTarget;
}

}  // namespace game
