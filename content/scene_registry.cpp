/*
 * Runs the three registration steps in a fixed order, which the scenes' build indices follow.
 */
#include "content/scene_registry.h"

#include "content/boot_scene.h"
#include "content/menu_scenes.h"
#include "content/track_scenes.h"

namespace content {

void RegisterScenes() {
    RegisterBootScene();  // build index 0
    RegisterMenuScenes();
    RegisterTrackScenes();
}

}  // namespace content
