#pragma once
// A push button. Screens subscribe to OnClick; tests press it with Click().

#include "engine/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable {
public:
    Event<> OnClick;
    // The screen's way back (close, back, resume): what Escape or a gamepad's B presses.
    bool cancel = false;

    // Raises OnClick when the button is interactable and active; answers whether it did.
    bool Click();

    void PointerUp(Vector2 screenPoint, bool over) override;
};

}  // namespace engine
