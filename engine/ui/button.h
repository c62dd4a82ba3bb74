#pragma once
// A push button. Screens subscribe to OnClick; tests press it with Click().

#include "engine/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable {
public:
    Event<> OnClick;

    // Raises OnClick when the button is interactable and active; answers whether it did.
    bool Click();

    void PointerUp(Vector2 screenPoint, bool over) override;
};

}  // namespace engine
