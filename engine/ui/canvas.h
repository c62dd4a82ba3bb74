#pragma once
// The root of a screen's widgets. Widgets below it are laid out in canvas units: a canvas is
// `referenceResolution` units big at that screen size and scales with the screen otherwise, so a layout
// made for 1280x720 fits 1920x1080 too. Every canvas covers the whole screen.
//
// Outermost canvases are drawn (and hit) in `sortOrder`, higher on top; a canvas inside another one
// keeps its outer canvas's place in that order.

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ui/rect.h"

namespace engine {

class Canvas : public Component {
public:
    Vector2 referenceResolution{1280, 720};
    int sortOrder = 0;
    // 0 scales with the screen's width, 1 with its height, between blends the two (logarithmically, so
    // a wider and a taller screen of the same area get the same scale).
    float matchWidthOrHeight = 0.5f;

    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The whole canvas in canvas units, origin top-left.
    Rect CanvasSpaceRect() const;
    // The canvas this one sits in, if any (its place in the draw order is the outer one's).
    Canvas* OuterCanvas() const;
    // The outermost canvas's sortOrder.
    int EffectiveSortOrder() const;
};

}  // namespace engine
