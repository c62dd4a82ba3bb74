/*
 * Derives the layout scale from the current screen size on each call, so a resized window takes
 * effect without any notification. CanvasSpaceRect divides the screen by that scale, and draw
 * order is resolved by climbing to the outermost canvas.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/input.h"

namespace engine {

float Canvas::ScaleFactor() const {
    float width = static_cast<float>(Input::ScreenWidth());
    float height = static_cast<float>(Input::ScreenHeight());
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    float logWidth = std::log2(width / referenceResolution.x);
    float logHeight = std::log2(height / referenceResolution.y);
    // For a 2560x720 screen on a 1280x720 reference the logs are 1 and 0; blended at 0.5 they give
    // 2^0.5, about 1.41.
    return std::exp2(Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight));
}

Rect Canvas::CanvasSpaceRect() const {
    float scale = ScaleFactor();
    return {0, 0, static_cast<float>(Input::ScreenWidth()) / scale,
            static_cast<float>(Input::ScreenHeight()) / scale};
}

Canvas* Canvas::OuterCanvas() const {
    // Starting from the parent object keeps this canvas out of its own search, which the loop in
    // EffectiveSortOrder needs to move outward.
    SceneObject* parent = Object().Parent();
    return parent != nullptr ? parent->GetComponentInParent<Canvas>() : nullptr;
}

int Canvas::EffectiveSortOrder() const {
    const Canvas* outermost = this;
    while (const Canvas* outer = outermost->OuterCanvas()) outermost = outer;
    return outermost->sortOrder;
}

}  // namespace engine
