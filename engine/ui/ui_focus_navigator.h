#pragma once
// A keyboard or gamepad focus over the widgets on screen, for players without a pointer. It sees the
// screen the way the pointer does (engine/ui/ui_hit_test.h): a widget may take the focus only when a
// press on its middle would reach it, so an open pop-up keeps the focus among its own buttons and
// nothing under its backdrop can be reached. A move goes to the nearest widget in the direction asked,
// those straight ahead counting nearer than those off to the side.
//
// Keys (engine::Input): arrows move (Left and Right move a focused slider's knob instead), Return
// presses the focused widget, Escape (or Backspace, a gamepad's B) presses the topmost cancel button
// (Button::cancel: back, close, resume). The first arrow or Return only shows where the focus is, so a
// stray key never presses anything unseen (save on a Selectable::firstReturnPresses widget). A key the
// navigator acts on is used up: the game reading the same key later in the frame does not see it too.

#include <vector>

namespace engine {

class Canvas;
class Scene;
class Selectable;

class UiFocusNavigator {
public:
    enum class Direction { Up, Down, Left, Right };

    // The widgets that may take the focus, in drawing order; the focus stays where it is while it is
    // one of them and otherwise goes to the topmost Selectable::focusFirst widget, or the top-left one;
    // a focusFirst widget that has just come on screen takes the focus from wherever it is.
    // Once a frame, before the keys.
    void Refresh(const Scene* active, const Scene& persistent);
    // This frame's arrows, Return and Escape.
    void HandleKeys();

    bool Move(Direction direction);
    // Presses the focused widget as a tap on it would (a button's click, a switch's flip); false when
    // there is none or it takes no press.
    bool Press();
    // Presses the topmost cancel button on screen; false when there is none.
    bool Back();

    Selectable* Focused() const { return focused_; }
    // A pointer player sees no focus: it shows from the first key on, until the pointer is pressed.
    bool Shown() const { return shown_ && focused_ != nullptr; }
    // Nothing focused or shown (a new screen flow, tests).
    void Clear();

private:
    bool IsCandidate(const Selectable* widget) const;
    Selectable* FirstInReadingOrder() const;
    Selectable* ArrivedFocusFirst() const;
    // True when the key only revealed the focus.
    bool Reveal();
    // Moves a focused slider's knob; false when the focus is not on a slider or the way is Up or Down.
    bool Nudge(Direction direction);

    std::vector<Selectable*> candidates_, previous_;
    std::vector<Canvas*> canvases_, scratch_;
    Selectable* focused_ = nullptr;
    bool shown_ = false;
};

}  // namespace engine
