#include "content/menu_scenes.h"

#include "content/menu_screen.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "game/ads/on_enable_show_ad.h"
#include "game/ui/sound_manager.h"

namespace content {

namespace {

// The menu plays its own music from the moment it opens.
void BuildMenuScene(engine::Scene& scene) {
    BuildMenuScreen(scene);
    auto& sound = scene.CreateObject("SoundManager").AddComponent<game::SoundManager>();
    sound.musicStart = game::SoundManager::MusicStart::Immediate;
    sound.musicClips = {"MenuMusic"};
}

// Back from the results a finished race is the natural break for an interstitial; the ad manager's gate
// keeps it to one per interval. Not on the way in from boot or out of an abandoned race.
void BuildMenuAfterResults(engine::Scene& scene) {
    BuildMenuScene(scene);
    scene.CreateObject("InterstitialOnOpen").AddComponent<game::OnEnableShowAd>();
}

}  // namespace

// "MainMenu" (where the boot scene and the race's back button go) and "Menu" (where the results lead)
// are the same menu: one screen, reached under either name.
void RegisterMenuScenes() {
    engine::SceneManager::Register("MainMenu", BuildMenuScene);
    engine::SceneManager::Register("Menu", BuildMenuAfterResults);
}

}  // namespace content
