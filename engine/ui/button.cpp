#include "engine/ui/button.h"

namespace engine {

bool Button::Click() {
    if (!IsInteractable()) return false;
    OnClick.Raise();
    return true;
}

// A press counts when it is released over the button it began on, so sliding off cancels it.
void Button::PointerUp(Vector2 screenPoint, bool over) {
    bool wasPressed = pressed;
    Selectable::PointerUp(screenPoint, over);
    if (wasPressed && over) Click();
}

}  // namespace engine
