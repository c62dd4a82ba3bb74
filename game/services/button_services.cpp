/*
 * Keeps the achievements and leaderboards buttons in step with the sign-in state, and passes menu
 * presses on to GameServicesManager. ShowGameServices reads the state afresh each time, so the
 * start, both sign-in notices and a sign-out can all share it.
 */
#include "game/services/button_services.h"

#include "engine/device.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "game/services/game_services_manager.h"
#include "platform/game_services.h"

namespace game {

void ButtonServices::OnEnable() {
    platform::GameServices::OnUserLoginSucceeded.Add<&ButtonServices::ShowGameServices>(this);
    platform::GameServices::OnUserLoginFailed.Add<&ButtonServices::ShowGameServices>(this);
}

// The player may already be signed in when the menu opens, in which case no new notice needs to
// come.
void ButtonServices::OnStart() { ShowGameServices(); }

void ButtonServices::OnDisable() {
    platform::GameServices::OnUserLoginSucceeded.Remove<&ButtonServices::ShowGameServices>(this);
    platform::GameServices::OnUserLoginFailed.Remove<&ButtonServices::ShowGameServices>(this);
}

void ButtonServices::ShowGameServices() {
    bool signedIn = GameServicesManager::IsInitialized();
    // Either button may be left unset in the scene; the other still follows the state.
    if (achievementsButtton != nullptr) achievementsButtton->SetActive(signedIn);
    if (leaderboardsButton != nullptr) leaderboardsButton->SetActive(signedIn);
}

void ButtonServices::ButtonLogInOut() {
    if (GameServicesManager::IsInitialized()) {
        GameServicesManager::Logout();
        // Signing out raises no notice, so the buttons are hidden here rather than left pointing at
        // services that now drop every call.
        ShowGameServices();
    } else {
        // No refresh here: the outcome arrives through the login notices attached in OnEnable.
        GameServicesManager::Login();
    }
}

void ButtonServices::ButtonShowAchievements() { GameServicesManager::ShowAchievements(); }

void ButtonServices::ButtonShowLeaderboards() { GameServicesManager::ShowLeaderboards(); }

void ButtonServices::ButtonMoreGames() {
    if (!engine::Device::OpenUrl(moreGamesUrl))
        engine::Log::Warning("The publisher's page {} could not be opened", moreGamesUrl);
}

}  // namespace game
