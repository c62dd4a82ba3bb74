#include "content/menu_scenes.h"

#include "content/menu_screen.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "game/ads/on_enable_show_ad.h"
#include "game/services/on_enable_show_rate.h"
#include "game/audio/sound_manager.h"

namespace content {

namespace {

// The menu plays its own music from the moment it opens.
void BuildMenuScene(engine::Scene& scene) {
    BuildMenuScreen(scene);
    auto& sound = scene.CreateObject("SoundManager").AddComponent<game::SoundManager>();
    sound.musicStart = game::SoundManager::MusicStart::Immediate;
    sound.musicClips = {"MenuMusic"};
}

// Returns to the menu from the results between two offers to rate the game. A player who presses Later
// is asked again three races on, not after every race: often enough that a player who enjoys the game
// finds the offer, rarely enough that one who does not is not nagged.
constexpr int RATE_OFFER_EVERY_RACES = 3;

// Back from the results a finished race is the natural break for an interstitial and for the rating
// offer; the ad manager's gate keeps the adverts to one per interval. Neither comes on the way in from
// boot or out of a race abandoned from the pause menu, which is no moment to ask a favour.
void BuildMenuAfterResults(engine::Scene& scene) {
    BuildMenuScene(scene);
    scene.CreateObject("InterstitialOnOpen").AddComponent<game::OnEnableShowAd>();
    scene.CreateObject("RateOnOpen").AddComponent<game::OnEnableShowRate>().waitTimes =
        RATE_OFFER_EVERY_RACES;
}

}  // namespace

// "MainMenu" (where the boot scene and the race's back button go) and "Menu" (where the results lead)
// are the same menu: one screen, reached under either name.
void RegisterMenuScenes() {
    engine::SceneManager::Register("MainMenu", BuildMenuScene);
    engine::SceneManager::Register("Menu", BuildMenuAfterResults);
}

}  // namespace content
