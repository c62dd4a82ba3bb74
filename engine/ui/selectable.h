#pragma once
// Base of the widgets the player presses: Button, Toggle, Slider. Holds the flags they share and the
// pointer hooks the front end and tests call through UiPointer.

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"

namespace engine {

class UiRect;

class Selectable : public Component {
public:
    bool interactable = true;
    // Its own UiRect takes pointer hits (its images may too, see Image).
    bool raycastTarget = true;
    // Held down by the pointer right now; the front end shows it pressed.
    bool pressed = false;
    // Where a keyboard or gamepad focus starts when this widget's screen comes up (the screen's main
    // action); without one it starts on the top-left widget.
    bool focusFirst = false;
    // The one thing to do on its screen (a card's "got it"): the first Return presses it, where elsewhere
    // it only shows the focus.
    bool firstReturnPresses = false;
    // The pointer went down on the widget while it could be pressed, before the release acts: a row of
    // widgets can set the pressed one's neighbours here and leave the pressed one to its own click.
    Event<> OnPointerDown;

    // Interactable, enabled and on an active object.
    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }

    // The pointer went down on this widget, moved while held, and came up (over it or elsewhere).
    virtual void PointerDown(Vector2 screenPoint);
    virtual void PointerDrag(Vector2 screenPoint);
    virtual void PointerUp(Vector2 screenPoint, bool over);

protected:
    void OnDisable() override;
};

}  // namespace engine
