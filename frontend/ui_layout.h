#pragma once
// The geometry of drawing widgets, kept free of ImGui and GL so it can be checked headless: where text
// sits in its rect, how much of an image a fill amount shows, which of the loaded font sizes to scale,
// and how window points map to the drawable's pixels.

#include "engine/math.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"

namespace frontend::UiLayout {

// Top-left corner of a block of text of `textSize` placed in `rect` by `alignment`.
engine::Vector2 AlignText(const engine::Rect& rect, engine::Vector2 textSize, engine::TextAlignment alignment);
// 0 left/top, 0.5 centre, 1 right/bottom.
float HorizontalAnchor(engine::TextAlignment alignment);
float VerticalAnchor(engine::TextAlignment alignment);

// The part of `rect` a horizontal (from the left) or vertical (from the bottom) fill shows. A radial
// fill shows the whole rect; the drawer cuts the pie.
engine::Rect FillRect(const engine::Rect& rect, float shownFraction, engine::FillMethod method);

// Corner rounding for a panel: soft on big panels, a pill on thin bars, none on edge-to-edge ones.
float CornerRadius(const engine::Rect& rect, float uiScale, engine::Vector2 screenSize);

// Index of the font to scale for text `pixelSize` high: the smallest loaded size at least that big (the
// biggest when none is), so glyphs are scaled down, which keeps them crisp.
int PickFontSize(float pixelSize, const float* loadedSizes, int count);

// The factor (at most 1, at least minScale) that makes a block of `textSize` fit in `box`.
float ShrinkToFit(engine::Vector2 textSize, engine::Vector2 box, float minScale);

// A window point (SDL's window coordinates) in drawable pixels, which is what widgets are laid out in.
engine::Vector2 WindowToDrawable(engine::Vector2 windowPoint, engine::Vector2 windowSize,
                                 engine::Vector2 drawableSize);

}  // namespace frontend::UiLayout
