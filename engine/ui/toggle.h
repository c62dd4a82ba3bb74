#pragma once
// An on/off switch (sound on, auto-acceleration on). OnValueChanged carries the new state.

#include "engine/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Toggle : public Selectable {
public:
    Event<bool> OnValueChanged;

    bool IsOn() const { return isOn_; }
    // Screens restoring a stored setting pass notify = false so the setting is not written back.
    void SetIsOn(bool value, bool notify = true);
    // Flips the switch when interactable and active (the player's tap); answers whether it did.
    bool Click();

    void PointerUp(Vector2 screenPoint, bool over) override;

private:
    bool isOn_ = false;
};

}  // namespace engine
