/*
 * Copies the racer's name once, then each late frame moves the tag above the car and hides it when
 * the car is gone or inactive.
 */
#include "game/ui/racer_name_tag.h"

#include "engine/scene_object.h"
#include "game/race/statistics.h"

namespace game {

void RacerNameTag::Initialize() {
    if (target == nullptr) return;
    const Statistics* stats = target->GetComponent<Statistics>();
    text = stats != nullptr && !stats->racerDetails.racerName.empty() ? stats->racerDetails.racerName
                                                                      : target->name;
    // Places the tag at once, so it need not wait for the next late frame.
    OnLateFrame();
}

void RacerNameTag::OnLateFrame() {
    if (target == nullptr || target->IsDestroyed()) {
        visible = false;
        return;
    }
    visible = target->ActiveInHierarchy();
    GetTransform().SetPosition(target->GetTransform().Position() + engine::Vector3{0.0f, height, 0.0f});
}

}  // namespace game
