#include "content/menu_scenes.h"

#include "content/menu_screen.h"
#include "engine/scene_manager.h"

namespace content {

// "MainMenu" (where the boot scene and the race's back button go) and "Menu" (where the results lead)
// are the same menu: one screen, reached under either name.
void RegisterMenuScenes() {
    engine::SceneManager::Register("MainMenu", BuildMenuScreen);
    engine::SceneManager::Register("Menu", BuildMenuScreen);
}

}  // namespace content
