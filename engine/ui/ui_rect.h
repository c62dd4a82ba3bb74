#pragma once
// Where a widget sits, relative to its parent's rect (the nearest ancestor with a UiRect, or the
// canvas). All in canvas units with y growing DOWN: anchor (0, 0) is the parent's top-left corner,
// (1, 1) its bottom-right, and a positive anchoredPosition.y moves the widget down.
//
//   anchorMin/anchorMax  the corners of the anchor box, as fractions of the parent rect; equal anchors
//                        pin the widget to a point, different ones stretch it with the parent
//   sizeDelta            the widget's size minus the anchor box's size (its size when anchors are equal)
//   pivot                the point of the widget (fractions of its own size) placed at the anchor point
//   anchoredPosition     offset of the pivot from the anchor box's pivot-weighted point
//
// The UiRect on a Canvas's own object always covers the whole canvas.

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ui/rect.h"

namespace engine {

class Canvas;

class UiRect : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};

    // Pins the widget to one anchor point with a fixed size (a corner, an edge's middle, the centre).
    void Place(Vector2 anchor, Vector2 pivotPoint, Vector2 position, Vector2 size);
    // Stretches the widget over its parent, keeping these margins (canvas units) from each edge.
    void Stretch(float left, float top, float right, float bottom);

    // In canvas units.
    Rect CanvasSpaceRect() const;
    // In screen pixels: what the front end draws and pointers hit.
    Rect ScreenRect() const;
    // The nearest canvas at or above this object; nullptr when there is none (then one unit is a pixel).
    Canvas* GetCanvas() const;

private:
    Rect ParentRect() const;
};

}  // namespace engine
