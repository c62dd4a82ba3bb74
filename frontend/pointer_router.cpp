/*
 * Chooses once a frame which of two UiPointers sees the pointer, using what each already holds.
 */
#include "frontend/pointer_router.h"

#include "engine/input.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/ui/ui_hit_test.h"

namespace frontend {

void PointerRouter::Update() {
    engine::Scene& persistent = engine::SceneManager::Persistent();
    bool hasActive = engine::SceneManager::HasActive();
    // A fresh press is routed only while neither side holds a widget; otherwise it falls through
    // to the holder below.
    if (engine::Input::PointerPressed() && persistent_.Held() == nullptr && active_.Held() == nullptr) {
        if (engine::UiHitTest::Find(persistent, engine::Input::PointerPosition()) != nullptr || !hasActive)
            persistent_.Update(persistent);
        else
            active_.Update(engine::SceneManager::Active());
        // The chosen side has had its update; going on would update it twice in one frame if it
        // now holds a widget.
        return;
    }
    if (persistent_.Held() != nullptr) persistent_.Update(persistent);
    if (active_.Held() != nullptr && hasActive) active_.Update(engine::SceneManager::Active());
}

}  // namespace frontend
