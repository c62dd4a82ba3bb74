/*
 * Lists canvases from the bottom of the screen to the top. Collect gathers one scene's outermost
 * canvases in hierarchy order, Canvases sorts them, and ScreenCanvases joins the lists of two
 * scenes.
 */
#include "engine/ui/ui_draw_order.h"

#include <algorithm>
#include <utility>

#include "engine/scene.h"
#include "engine/ui/canvas.h"

namespace engine::UiDrawOrder {

namespace {

void Collect(const SceneObject& object, std::vector<Canvas*>& out) {
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
    if (Canvas* canvas = object.GetComponent<Canvas>()) {
        // Nested canvases are drawn with their outer one.
        if (canvas->IsActiveAndEnabled()) out.push_back(canvas);
        // Returns for a disabled canvas as well, so an enabled canvas nested inside it is not
        // mistaken for an outermost one.
        return;
    }
    for (const SceneObject* child : object.Children()) Collect(*child, out);
}

}  // namespace

void Canvases(const Scene& scene, std::vector<Canvas*>& out) {
    out.clear();
    for (const SceneObject* root : scene.Roots()) Collect(*root, out);
    // The sort has to be stable: it is what keeps canvases with equal sortOrder in the hierarchy
    // order Collect produced.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
}

void ScreenCanvases(const Scene* active, const Scene& persistent, std::vector<Canvas*>& out,
                    std::vector<Canvas*>& scratch) {
    out.clear();
    if (active != nullptr) Canvases(*active, out);
    Canvases(persistent, scratch);
    // Appended after the active scene's canvases, so the stable merge leaves the persistent ones
    // later, and so on top, when orders are equal.
    out.insert(out.end(), scratch.begin(), scratch.end());
    // Both lists come sorted; an insertion sort merges them stably without allocating.
    for (std::size_t i = 1; i < out.size(); ++i)
        for (std::size_t j = i; j > 0 && out[j - 1]->EffectiveSortOrder() > out[j]->EffectiveSortOrder(); --j)
            std::swap(out[j - 1], out[j]);
}

}  // namespace engine::UiDrawOrder
