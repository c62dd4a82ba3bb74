#include "engine/ui/ui_pointer.h"

#include "engine/input.h"
#include "engine/scene.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_hit_test.h"

namespace engine {

namespace {

bool Holds(const SceneObject& object, const Selectable* widget) {
    for (const auto& component : object.Components())
        if (component.get() == widget) return !component->IsDestroyed();
    for (const SceneObject* child : object.Children())
        if (Holds(*child, widget)) return true;
    return false;
}

}  // namespace

// The held widget is a plain pointer into the scene; it is only used after checking that the scene
// still owns it, since a screen may be destroyed between the press and the release.
bool UiPointer::StillInScene(const Scene& scene) const {
    if (held_ == nullptr || &scene != scene_) return false;
    for (const SceneObject* root : scene.Roots())
        if (Holds(*root, held_)) return true;
    return false;
}

void UiPointer::Cancel() {
    held_ = nullptr;
    scene_ = nullptr;
}

void UiPointer::Update(Scene& scene) {
    Vector2 point = Input::PointerPosition();
    if (held_ != nullptr && !StillInScene(scene)) Cancel();
    if (Input::PointerPressed() && held_ == nullptr) {
        held_ = UiHitTest::Find(scene, point);
        scene_ = &scene;
        if (held_ != nullptr) held_->PointerDown(point);
    }
    if (held_ == nullptr) return;
    if (Input::PointerHeld()) held_->PointerDrag(point);
    if (Input::PointerReleased() || !Input::PointerHeld()) {
        Selectable* widget = held_;
        Cancel();
        widget->PointerUp(point, UiHitTest::Find(scene, point) == widget);
    }
}

}  // namespace engine
