/*
 * Finds the widget under a screen point by repeating the drawing walk and keeping the topmost
 * target seen so far. Walk visits the hierarchy and passes down the outermost canvas's sortOrder,
 * Consider compares each object's targets with the best in Search, and Handler turns the winning
 * target into the Selectable that takes the press.
 */
#include "engine/ui/ui_hit_test.h"

#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_rect.h"

namespace engine::UiHitTest {

namespace {

struct Search {
    Vector2 point;
    int order = 0;  // position in the drawing walk
    bool found = false;
    int bestSortOrder = 0;
    int bestOrder = 0;
    const Component* best = nullptr;
};

// A component that is neither a Selectable nor an Image, such as a Text, is no target, so a press
// passes through it to whatever lies beneath.
bool IsTarget(const Component& c) {
    if (!c.IsActiveAndEnabled()) return false;
    if (auto* selectable = dynamic_cast<const Selectable*>(&c)) return selectable->raycastTarget;
    if (auto* image = dynamic_cast<const Image*>(&c)) return image->raycastTarget;
    return false;
}

void Consider(const SceneObject& object, int sortOrder, Search& search) {
    const UiRect* rect = object.GetComponent<UiRect>();
    if (rect == nullptr) return;
    for (const auto& component : object.Components()) {
        if (component->IsDestroyed() || !IsTarget(*component)) continue;
        // Numbered before the point is tested; gaps left by misses do no harm, as only the
        // relative order counts.
        int order = search.order++;
        if (!rect->ScreenRect().Contains(search.point)) continue;
        // The canvas outranks the walk order: a target numbered 2 under sortOrder 1 beats one
        // numbered 7 under sortOrder 0. Within one sortOrder the later number wins.
        bool onTop = !search.found || sortOrder > search.bestSortOrder ||
                     (sortOrder == search.bestSortOrder && order > search.bestOrder);
        if (onTop) {
            search.found = true;
            search.bestSortOrder = sortOrder;
            search.bestOrder = order;
            search.best = component.get();
        }
    }
}

// `sortOrder` is the outermost canvas's, or absent (nullptr) above every canvas.
void Walk(const SceneObject& object, const int* sortOrder, Search& search) {
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
    int ownSortOrder = 0;
    if (const Canvas* canvas = object.GetComponent<Canvas>()) {
        if (!canvas->IsActiveAndEnabled()) return;
        // Only the outermost canvas sets the order; a nested one keeps the value passed in. The
        // pointer refers to this call's local, which outlives the recursion into the children.
        if (sortOrder == nullptr) {
            ownSortOrder = canvas->sortOrder;
            sortOrder = &ownSortOrder;
        }
    }
    // Without a canvas the object itself is skipped, but its children are still walked, since a
    // canvas may sit further down.
    if (sortOrder != nullptr) Consider(object, *sortOrder, search);
    for (const SceneObject* child : object.Children()) Walk(*child, sortOrder, search);
}

// The topmost target of the scene under the point, or nullptr when the point is over none.
const Component* TopTarget(const Scene& scene, Vector2 screenPoint) {
    Search search;
    search.point = screenPoint;
    for (const SceneObject* root : scene.Roots()) Walk(*root, nullptr, search);
    return search.best;
}

Selectable* Handler(const Component& target) {
    Selectable* handler = target.Object().GetComponentInParent<Selectable>();
    // A nearest Selectable that is not interactable ends the search; the press is not offered to
    // one higher up.
    return handler != nullptr && handler->IsInteractable() ? handler : nullptr;
}

}  // namespace

Selectable* Find(const Scene& scene, Vector2 screenPoint) {
    const Component* target = TopTarget(scene, screenPoint);
    return target != nullptr ? Handler(*target) : nullptr;
}

// An overlay's backdrop in the persistent scene stops the press as it does within one scene.
Selectable* FindOnScreen(const Scene* active, const Scene& persistent, Vector2 screenPoint) {
    // Returns even when Handler gives nullptr, so a backdrop in the persistent scene keeps the
    // active scene from being asked.
    if (const Component* target = TopTarget(persistent, screenPoint)) return Handler(*target);
    return active != nullptr ? Find(*active, screenPoint) : nullptr;
}

}  // namespace engine::UiHitTest
