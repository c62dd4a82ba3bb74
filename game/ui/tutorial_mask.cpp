/*
 * Lays out a tutorial mask from its button's current rect, from scratch on enabling and on each
 * frame. Fit brings the button into the mask's own space, then places the dim panels, the outline,
 * the hint and last the arrow, which needs the hint's final rect. Nearly all placement goes
 * through PlaceIn, which skips a null widget, so unset parts need no checks of their own.
 */
#include "game/ui/tutorial_mask.h"

#include <algorithm>
#include <cmath>

#include "engine/scene_object.h"
#include "engine/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_rect.h"

namespace game {
namespace {

// Pins `widget` to the rect `area`, given in the mask's own space (y down from its top-left corner).
void PlaceIn(engine::UiRect* widget, const engine::Rect& area) {
    if (widget == nullptr) return;
    widget->anchorMin = {0, 0};
    widget->anchorMax = {0, 0};
    widget->pivot = {0, 0};
    widget->anchoredPosition = {area.x, area.y};
    // A button partly off the screen would give a negative size: with h.x at -20 the left panel
    // gets width 0.
    widget->sizeDelta = {std::max(area.width, 0.0f), std::max(area.height, 0.0f)};
}

engine::UiRect* RectOf(engine::Image* image) {
    return image != nullptr ? image->Object().GetComponent<engine::UiRect>() : nullptr;
}

}  // namespace

void TutorialMask::OnEnable() { Fit(); }

void TutorialMask::OnFrame() { Fit(); }

void TutorialMask::Fit() {
    const auto* own = GetComponent<engine::UiRect>();
    if (own == nullptr || hole == nullptr) return;
    const engine::Rect screen = own->CanvasSpaceRect();
    engine::Rect h = hole->CanvasSpaceRect();
    h.x -= screen.x;
    h.y -= screen.y;
    const float w = screen.width, ht = screen.height;
    PlaceIn(RectOf(pieces[0]), {0, 0, w, h.y});
    PlaceIn(RectOf(pieces[1]), {0, h.YMax(), w, ht - h.YMax()});
    // The side pieces are drawn as screen-high panels ending at the button's foot, shown only over the
    // button's height: a panel as high as the screen is drawn with square corners, so the four pieces
    // meet without seams.
    for (int side = 2; side < PIECES; ++side) {
        engine::Image* piece = pieces[static_cast<std::size_t>(side)];
        if (piece == nullptr) continue;
        const float x = side == 2 ? 0.0f : h.XMax();
        const float width = side == 2 ? h.x : w - h.XMax();
        // On a screen 1080 high with a button from 500 to 600, the panel spans -480 to 600 and the
        // fill is 100 / 1080, about 0.09.
        PlaceIn(RectOf(piece), {x, h.YMax() - ht, width, ht});
        piece->fillMethod = engine::FillMethod::Vertical;
        piece->fillAmount = ht > 0.0f ? h.height / ht : 0.0f;
    }

    ShowPointers(heldBy == nullptr || !heldBy->ActiveInHierarchy());

    const float g = OUTLINE_GAP, t = OUTLINE_GAP * 0.75f;
    const engine::Rect out{h.x - g, h.y - g, h.width + 2 * g, h.height + 2 * g};
    PlaceIn(RectOf(outline[0]), {out.x, out.y - t, out.width, t});
    PlaceIn(RectOf(outline[1]), {out.x, out.YMax(), out.width, t});
    // The upright bars run t further at both ends, which closes the outline's corners.
    PlaceIn(RectOf(outline[2]), {out.x - t, out.y - t, t, out.height + 2 * t});
    PlaceIn(RectOf(outline[3]), {out.XMax(), out.y - t, t, out.height + 2 * t});
    const auto time = static_cast<float>(engine::Time::GameTime());
    const float pulse = 0.9f + 0.1f * std::sin(time * BOB_PER_SECOND * 2.0f);
    for (engine::Image* bar : outline)
        if (bar != nullptr) bar->color.a = pulse;

    if (hint == nullptr) return;
    const engine::Vector2 size = hint->sizeDelta;
    const float bob = BOB_HEIGHT * std::sin(time * BOB_PER_SECOND);
    // The bob's full height is counted, so the hint stays on screen at the top of its swing. A
    // hint 100 high goes above only if the button starts at 150 or lower down: 150 - 8 - 34 - 8 -
    // 100 = 0.
    const bool above = out.y - HINT_GAP - BOB_HEIGHT - size.y >= 0.0f;
    const float y = above ? out.y - HINT_GAP - size.y + bob : out.YMax() + HINT_GAP + bob;
    // The inner max keeps the upper bound from falling below the lower, which std::clamp requires;
    // a hint too wide for the screen starts at the left margin.
    const float x =
        std::clamp(h.Center().x - size.x / 2, SIDE_MARGIN, std::max(w - size.x - SIDE_MARGIN, SIDE_MARGIN));
    const engine::Rect area{x, y, size.x, size.y};
    PlaceIn(hint, area);
    PlaceArrow(area, above, h.Center().x);
}

void TutorialMask::ShowPointers(bool shown) {
    for (engine::Image* bar : outline)
        if (bar != nullptr) bar->Object().SetActive(shown);
    if (hint != nullptr) hint->Object().SetActive(shown);
    if (arrow != nullptr) arrow->Object().SetActive(shown);
}

void TutorialMask::PlaceArrow(const engine::Rect& hintArea, bool above, float buttonMiddle) {
    if (arrow == nullptr) return;
    const float from = hintArea.x + ARROW_INSET;
    const float to = std::max(hintArea.XMax() - ARROW_INSET - ARROW_WIDTH, from);
    // With a hint at x 16, 200 wide, and a button middle at 40, the wanted 20 is raised to 32.
    const float x = std::clamp(buttonMiddle - ARROW_WIDTH / 2, from, to);
    const float y = above ? hintArea.YMax() : hintArea.y - ARROW_HEIGHT;
    PlaceIn(RectOf(arrow), {x, y, ARROW_WIDTH, ARROW_HEIGHT});
    // Compared first: the side changes only when the window does, not every frame.
    const char* sprite = above ? ARROW_DOWN_SPRITE : ARROW_UP_SPRITE;
    if (arrow->sprite != sprite) arrow->sprite = sprite;
}

}  // namespace game
