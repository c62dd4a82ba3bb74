#include "content/boot_scene.h"

#include "engine/scene.h"
#include "engine/scene_manager.h"

namespace content {

void RegisterBootScene() {
    engine::SceneManager::Register("Boot", [](engine::Scene& scene) { scene.CreateObject("Services"); });
}

}  // namespace content
