#pragma once
// Which widget a pointer is over, decided the way the screens are drawn (engine/ui/ui_draw_order.h):
// outermost canvases in sortOrder (higher on top, equal ones in hierarchy order), and within a canvas
// depth first, a parent before its children and siblings in order, so what comes later is on top.
//
// The topmost pointer target under the point decides. Targets are Buttons, Toggles and Sliders with
// raycastTarget (their own UiRect) and Images with raycastTarget. A hit goes to the Selectable on the
// target's object or its nearest ancestor; when that one is not interactable, or there is none (a
// pop-up's backdrop), the pointer hits nothing, so nothing behind it can be pressed either.
// Widgets outside any canvas, on inactive objects or under a disabled canvas are neither drawn nor hit.

#include "engine/math.h"

namespace engine {

class Scene;
class Selectable;

namespace UiHitTest {

// The widget that would take a press at this screen point, or nullptr.
Selectable* Find(const Scene& scene, Vector2 screenPoint);
// The same over the whole screen: the persistent scene's screens (toasts, overlays) take a press
// first, then the active scene's (none when `active` is null).
Selectable* FindOnScreen(const Scene* active, const Scene& persistent, Vector2 screenPoint);

}  // namespace UiHitTest

}  // namespace engine
