/*
 * Recomputes every position each late frame from a running x, so hiding, showing or resizing a
 * child shifts the ones after it.
 */
#include "game/ui/row_layout.h"

#include <algorithm>

#include "engine/scene_object.h"
#include "engine/ui/ui_rect.h"

namespace game {

void RowLayout::OnLateFrame() {
    float x = start;
    for (engine::SceneObject* child : Object().Children()) {
        if (!child->ActiveSelf() || std::find(fixed.begin(), fixed.end(), child) != fixed.end()) continue;
        auto* rect = child->GetComponent<engine::UiRect>();
        if (rect == nullptr) continue;
        // With start 0, spacing 10 and widths 100 and 50, the children land at 0 and 110.
        rect->anchoredPosition.x = x;
        x += rect->sizeDelta.x + spacing;
    }
}

}  // namespace game
