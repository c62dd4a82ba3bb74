#include "content/scene_registry.h"

#include "content/boot_scene.h"

namespace content {

void RegisterScenes() {
    RegisterBootScene();
}

}  // namespace content
