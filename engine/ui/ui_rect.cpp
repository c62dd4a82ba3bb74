/*
 * Works out a widget's rectangle from its anchors and its ancestors. CanvasSpaceRect and
 * ParentRect call each other up the hierarchy until they meet a canvas or run out of parents, and
 * ScreenRect scales the result to pixels. Nothing is cached, so a changed field shows in the next
 * call.
 */
#include "engine/ui/ui_rect.h"

#include "engine/input.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {

Rect WholeScreen() {
    return {0, 0, static_cast<float>(Input::ScreenWidth()), static_cast<float>(Input::ScreenHeight())};
}

}  // namespace

void UiRect::Place(Vector2 anchor, Vector2 pivotPoint, Vector2 position, Vector2 size) {
    anchorMin = anchor;
    anchorMax = anchor;
    pivot = pivotPoint;
    anchoredPosition = position;
    sizeDelta = size;
}

void UiRect::Stretch(float left, float top, float right, float bottom) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // With left 10 and right 30 in a parent 200 wide, sizeDelta.x is -40 and anchoredPosition.x is
    // -10. The width becomes 160 and the pivot lands at 90, so the widget spans 10 to 170.
    sizeDelta = {-(left + right), -(top + bottom)};
    anchoredPosition = {(left - right) * 0.5f, (top - bottom) * 0.5f};
}

Rect UiRect::ParentRect() const {
    // Ancestors with neither component are skipped, so plain grouping objects do not affect the
    // layout.
    for (const SceneObject* o = Object().Parent(); o != nullptr; o = o->Parent()) {
        if (const Canvas* canvas = o->GetComponent<Canvas>()) return canvas->CanvasSpaceRect();
        if (const UiRect* rect = o->GetComponent<UiRect>()) return rect->CanvasSpaceRect();
    }
    return WholeScreen();
}

Rect UiRect::CanvasSpaceRect() const {
    if (const Canvas* canvas = Object().GetComponent<Canvas>()) return canvas->CanvasSpaceRect();
    Rect parent = ParentRect();
    float anchorLeft = parent.x + anchorMin.x * parent.width;
    float anchorRight = parent.x + anchorMax.x * parent.width;
    float anchorTop = parent.y + anchorMin.y * parent.height;
    float anchorBottom = parent.y + anchorMax.y * parent.height;
    float width = anchorRight - anchorLeft + sizeDelta.x;
    float height = anchorBottom - anchorTop + sizeDelta.y;
    // The pivot is used twice: here it picks the point within the anchor box, and below it picks
    // the point of the widget placed there.
    float pivotX = anchorLeft + (anchorRight - anchorLeft) * pivot.x + anchoredPosition.x;
    float pivotY = anchorTop + (anchorBottom - anchorTop) * pivot.y + anchoredPosition.y;
    return {pivotX - pivot.x * width, pivotY - pivot.y * height, width, height};
}

Rect UiRect::ScreenRect() const {
    const Canvas* canvas = GetCanvas();
    // The scale is applied once, to the finished rectangle, because the whole parent chain is
    // computed in canvas units.
    return CanvasSpaceRect().Scaled(canvas != nullptr ? canvas->ScaleFactor() : 1.0f);
}

Canvas* UiRect::GetCanvas() const { return Object().GetComponentInParent<Canvas>(); }

}  // namespace engine
