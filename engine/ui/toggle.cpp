/*
 * Flips a stored state on a click and reports actual changes only; setting the current value again
 * is silent.
 */
#include "engine/ui/toggle.h"

namespace engine {

void Toggle::SetIsOn(bool value, bool notify) {
    if (value == isOn_) return;
    isOn_ = value;
    if (notify) OnValueChanged.Raise(isOn_);
}

bool Toggle::Click() {
    if (!IsInteractable()) return false;
    SetIsOn(!isOn_);
    return true;
}

void Toggle::PointerUp(Vector2 screenPoint, bool over) {
    // Read before the base call, which clears the flag.
    bool wasPressed = pressed;
    Selectable::PointerUp(screenPoint, over);
    if (wasPressed && over) Click();
}

}  // namespace engine
