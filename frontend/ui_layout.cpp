/*
 * Pure arithmetic on rectangles and sizes, with y growing downwards. Every result depends on the
 * arguments alone, so the functions need no set-up and can be called in any order. AlignText is
 * the one that builds on others here, taking its two fractions from the anchor functions.
 */
#include "frontend/ui_layout.h"

#include <algorithm>
#include <cmath>

namespace frontend::UiLayout {

using engine::Rect;
using engine::TextAlignment;
using engine::Vector2;

float HorizontalAnchor(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::UpperLeft:
        case TextAlignment::MiddleLeft:
        case TextAlignment::LowerLeft: return 0.0f;
        case TextAlignment::UpperRight:
        case TextAlignment::MiddleRight:
        case TextAlignment::LowerRight: return 1.0f;
        default: return 0.5f;
    }
}

float VerticalAnchor(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::UpperLeft:
        case TextAlignment::UpperCenter:
        case TextAlignment::UpperRight: return 0.0f;
        case TextAlignment::LowerLeft:
        case TextAlignment::LowerCenter:
        case TextAlignment::LowerRight: return 1.0f;
        default: return 0.5f;
    }
}

// The anchors share out the spare space. Text larger than the rect makes that space negative, so
// centred text spills equally past both sides.
Vector2 AlignText(const Rect& rect, Vector2 textSize, TextAlignment alignment) {
    return {rect.x + (rect.width - textSize.x) * HorizontalAnchor(alignment),
            rect.y + (rect.height - textSize.y) * VerticalAnchor(alignment)};
}

Rect FillRect(const Rect& rect, float shownFraction, engine::FillMethod method) {
    // NaN is caught first because clamping by comparisons can let it through; it shows nothing.
    float f = std::isnan(shownFraction) ? 0.0f : engine::Mathf::Clamp01(shownFraction);
    switch (method) {
        case engine::FillMethod::Horizontal: return {rect.x, rect.y, rect.width * f, rect.height};
        case engine::FillMethod::Vertical: {
            // The bottom edge stays put: y 10, height 40 and a fraction of 0.25 give y 40, height
            // 10.
            float h = rect.height * f;
            return {rect.x, rect.YMax() - h, rect.width, h};
        }
        default: return rect;
    }
}

// Panels that run from edge to edge (backdrops, top bars, banners) stay square: rounding them would show
// the scene in their corners.
float CornerRadius(const Rect& rect, float uiScale, Vector2 screenSize) {
    if (rect.width >= screenSize.x * 0.98f || rect.height >= screenSize.y * 0.98f) return 0.0f;
    float shortSide = std::min(rect.width, rect.height);
    // Half the short side caps the radius: a 200 by 20 bar at scale 1 gets 10, not 16. A negative
    // size gives 0.
    return std::max(0.0f, std::min(shortSide * 0.5f, 16.0f * uiScale));
}

// Sizes may come in any order, and the first of equals wins. With no sizes the result is still 0,
// so the caller needs at least one loaded font.
int PickFontSize(float pixelSize, const float* loadedSizes, int count) {
    int best = -1;
    int biggest = 0;
    for (int i = 0; i < count; ++i) {
        if (loadedSizes[i] > loadedSizes[biggest]) biggest = i;
        if (loadedSizes[i] >= pixelSize && (best < 0 || loadedSizes[i] < loadedSizes[best])) best = i;
    }
    return best >= 0 ? best : biggest;
}

float ShrinkToFit(Vector2 textSize, Vector2 box, float minScale) {
    float scale = 1.0f;
    if (textSize.x > box.x && textSize.x > 0.0f) scale = std::min(scale, box.x / textSize.x);
    if (textSize.y > box.y && textSize.y > 0.0f) scale = std::min(scale, box.y / textSize.y);
    // The floor wins over fitting: 200 wide text in a 100 wide box needs 0.5, but a minScale of
    // 0.6 leaves it overflowing.
    return std::max(scale, minScale);
}

Vector2 WindowToDrawable(Vector2 windowPoint, Vector2 windowSize, Vector2 drawableSize) {
    // A window size of zero maps that axis unscaled instead of dividing by zero.
    float sx = windowSize.x > 0.0f ? drawableSize.x / windowSize.x : 1.0f;
    float sy = windowSize.y > 0.0f ? drawableSize.y / windowSize.y : 1.0f;
    return {windowPoint.x * sx, windowPoint.y * sy};
}

}  // namespace frontend::UiLayout
