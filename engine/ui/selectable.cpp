#include "engine/ui/selectable.h"

namespace engine {

void Selectable::PointerDown(Vector2) {
    pressed = IsInteractable();
    if (pressed) OnPointerDown.Raise();
}

void Selectable::PointerDrag(Vector2) {}

void Selectable::PointerUp(Vector2, bool) { pressed = false; }

// A widget hidden while held must not come back looking pressed.
void Selectable::OnDisable() { pressed = false; }

}  // namespace engine
