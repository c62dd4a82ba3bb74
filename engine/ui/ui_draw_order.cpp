#include "engine/ui/ui_draw_order.h"

#include <algorithm>

#include "engine/scene.h"
#include "engine/ui/canvas.h"

namespace engine::UiDrawOrder {

namespace {

void Collect(const SceneObject& object, std::vector<Canvas*>& out) {
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
    if (Canvas* canvas = object.GetComponent<Canvas>()) {
        // Nested canvases are drawn with their outer one.
        if (canvas->IsActiveAndEnabled()) out.push_back(canvas);
        return;
    }
    for (const SceneObject* child : object.Children()) Collect(*child, out);
}

}  // namespace

void Canvases(const Scene& scene, std::vector<Canvas*>& out) {
    out.clear();
    for (const SceneObject* root : scene.Roots()) Collect(*root, out);
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
}

}  // namespace engine::UiDrawOrder
