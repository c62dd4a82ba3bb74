/*
 * Chooses the main camera by scanning the active scene, if there is one, then the persistent
 * scene; the result is null when neither holds a camera.
 */
#include "engine/render/camera.h"

#include <vector>

#include "engine/scene.h"
#include "engine/scene_manager.h"

namespace engine {

Camera* Camera::Main() {
    Camera* best = nullptr;
    auto consider = [&best](Scene& scene) {
        std::vector<Camera*> cameras;
        scene.FindComponents(cameras);
        // Equal depths keep the camera found first.
        for (Camera* c : cameras)
            if (best == nullptr || c->depth > best->depth) best = c;
    };
    if (SceneManager::HasActive()) consider(SceneManager::Active());
    consider(SceneManager::Persistent());
    return best;
}

}  // namespace engine
