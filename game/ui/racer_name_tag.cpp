/*
 * Names the tag once from its target, so a later change of name shows only after another
 * Initialize.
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
    // Places the tag now, without waiting for the next late frame.
    OnLateFrame();
}

}  // namespace game
