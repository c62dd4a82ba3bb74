#include "content/menu_scenes.h"

#include "content/menu_screen.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "game/ui/sound_manager.h"

namespace content {

namespace {

// The menu plays its own music from the moment it opens.
void BuildMenuScene(engine::Scene& scene) {
    BuildMenuScreen(scene);
    auto& sound = scene.CreateObject("SoundManager").AddComponent<game::SoundManager>();
    sound.musicStart = game::SoundManager::MusicStart::Immediate;
    sound.musicClip = "MenuMusic";
}

}  // namespace

// "MainMenu" (where the boot scene and the race's back button go) and "Menu" (where the results lead)
// are the same menu: one screen, reached under either name.
void RegisterMenuScenes() {
    engine::SceneManager::Register("MainMenu", BuildMenuScene);
    engine::SceneManager::Register("Menu", BuildMenuScene);
}

}  // namespace content
