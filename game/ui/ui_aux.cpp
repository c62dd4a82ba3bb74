/*
 * Applies a one-time setup chosen by the exact name of the object it sits on; other names are left
 * untouched.
 */
#include "game/ui/ui_aux.h"

#include "engine/prefs.h"
#include "engine/scene_object.h"
#include "engine/transform.h"
#include "engine/ui/text.h"

namespace game {

void UIAux::OnStart() {
    if (Object().name == "CircuitName") {
        if (auto* label = GetComponent<engine::Text>()) label->text = engine::Prefs::GetString("TrackName");
    }
    if (Object().name == "RacerNameV3 (Clone)") {
        engine::Vector3 p = GetTransform().Position();
        // Only the height changes; x and z are kept.
        p.y = NAME_TAG_HEIGHT;
        GetTransform().SetPosition(p);
    }
}

}  // namespace game
