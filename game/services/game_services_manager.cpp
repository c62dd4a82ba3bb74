/*
 * Puts one sign-in check in front of the platform's game services, so callers can report scores or
 * achievements without testing the state themselves. The static calls ask the platform each time
 * and keep no copy of the state. The component starts the first sign-in, survives scene loads and
 * listens to the login notices between enabling and disabling.
 */
#include "game/services/game_services_manager.h"

#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"

namespace game {

using platform::GameServices;

void GameServicesManager::OnCreate() { instance = this; }

void GameServicesManager::OnEnable() {
    GameServices::OnUserLoginSucceeded.Add<&GameServicesManager::HandleLoginSucceeded>(this);
    GameServices::OnUserLoginFailed.Add<&GameServicesManager::HandleLoginFailed>(this);
}

void GameServicesManager::OnStart() {
    engine::SceneManager::DontDestroyOnLoad(Object());
    // Starts signing in without waiting for the player to press anything; Login uses the same call
    // to try again.
    GameServices::ManagedInitialization();
}

void GameServicesManager::OnDisable() {
    GameServices::OnUserLoginSucceeded.Remove<&GameServicesManager::HandleLoginSucceeded>(this);
    GameServices::OnUserLoginFailed.Remove<&GameServicesManager::HandleLoginFailed>(this);
}

void GameServicesManager::OnDestroy() {
    // Leaves the instance alone if another component has registered itself since.
    if (instance == this) instance = nullptr;
}

void GameServicesManager::HandleLoginSucceeded() { engine::Log::Info("Game services: user signed in"); }

void GameServicesManager::HandleLoginFailed() { engine::Log::Info("Game services: sign-in failed"); }

bool GameServicesManager::IsInitialized() { return GameServices::IsInitialized(); }

void GameServicesManager::Login() {
    // Does nothing for a player who is already signed in, so repeated presses don't start the
    // sign-in again.
    if (!IsInitialized()) GameServices::ManagedInitialization();
}

void GameServicesManager::Logout() {
    if (IsInitialized()) GameServices::SignOut();
}

void GameServicesManager::ShowAchievements() {
    if (IsInitialized()) GameServices::ShowAchievementsUI();
}

void GameServicesManager::ReportAchievement(std::string_view name) {
    if (IsInitialized()) GameServices::UnlockAchievement(name);
}

void GameServicesManager::ReportAchievement(std::string_view name, double percentage) {
    // The two-argument form reports partial progress, while the one with only a name unlocks the
    // achievement outright.
    if (IsInitialized()) GameServices::ReportAchievementProgress(name, percentage);
}

void GameServicesManager::ReportAchievementByStep(std::string_view name, int step) {
    if (IsInitialized()) GameServices::ReportAchievementSteps(name, step);
}

void GameServicesManager::ShowLeaderboards() {
    if (IsInitialized()) GameServices::ShowLeaderboardUI();
}

void GameServicesManager::ShowLeaderboards(std::string_view name) {
    if (IsInitialized()) GameServices::ShowLeaderboardUI(name);
}

void GameServicesManager::ShowLeaderboards(std::string_view name, platform::LeaderboardTimeScope timeScope) {
    if (IsInitialized()) GameServices::ShowLeaderboardUI(name, timeScope);
}

void GameServicesManager::SubmitScore(std::string_view name, int score) {
    // Widened to the 64-bit score the service call is given; no int value is lost.
    if (IsInitialized()) GameServices::ReportScore(name, static_cast<std::int64_t>(score));
}

}  // namespace game
