/*
 * Publishes the most recently created widget through a static pointer.
 */
#include "game/vehicle/input_info.h"

#include "engine/scene_object.h"
#include "engine/ui/text.h"

namespace game {

void InputInfo::OnCreate() {
    instance = this;
    if (steerInfo == nullptr) steerInfo = Object().GetComponent<engine::Text>();
}

void InputInfo::OnDestroy() {
    // A newer widget may have taken over the pointer, which must then stay.
    if (instance == this) instance = nullptr;
}

}  // namespace game
