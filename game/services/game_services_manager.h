#pragma once
// The game's link to the game services (sign-in, achievements, the "stars" leaderboard). Every call but
// Login and Logout is dropped while the player is signed out: nothing is queued or replayed later.
// Lives in the boot scene for the whole run.

#include <cstdint>
#include <string_view>

#include "engine/component.h"
#include "engine/static_state.h"
#include "platform/game_services.h"

namespace game {

class GameServicesManager : public engine::Component {
public:
    static inline GameServicesManager* instance = nullptr;

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

    static bool IsInitialized();
    static void Login();
    static void Logout();
    static void ShowAchievements();
    static void ReportAchievement(std::string_view name);
    static void ReportAchievement(std::string_view name, double percentage);
    static void ReportAchievementByStep(std::string_view name, int step);
    static void ShowLeaderboards();
    static void ShowLeaderboards(std::string_view name);
    static void ShowLeaderboards(std::string_view name, platform::LeaderboardTimeScope timeScope);
    static void SubmitScore(std::string_view name, int score);

    static void Reset() { instance = nullptr; }

private:
    // The sign-in notices change nothing the game reads; they are only logged.
    void HandleLoginSucceeded();
    void HandleLoginFailed();
};

inline const engine::StaticState::Registrar gameServicesManagerReset{"GameServicesManager",
                                                                     &GameServicesManager::Reset};

}  // namespace game
