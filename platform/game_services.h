#pragma once
// Stand-in for the phone's game-services module: sign-in, achievements and leaderboards, kept in
// "game_services.json" in the data folder, with the two screens that list them (drawn by the front end).
// Sign-in succeeds unless it has been made unavailable (no network, a test of the failure path).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event.h"
#include "engine/static_state.h"

namespace platform {

enum class LeaderboardTimeScope { AllTime = 0, Week = 1, Today = 2 };

struct AchievementState {
    std::string name;
    bool unlocked = false;
    double progress = 0.0;  // percentage, or the step count for stepped achievements
};

struct LeaderboardState {
    std::string name;
    std::int64_t best = 0;
    std::int64_t last = 0;
    int submissions = 0;
};

enum class ServicesScreen { None, Achievements, Leaderboards };

class GameServices {
public:
    GameServices() = delete;

    static bool IsInitialized();
    // Signs the player in, then raises OnUserLoginSucceeded or OnUserLoginFailed.
    static void ManagedInitialization();
    static void SignOut();

    static void UnlockAchievement(std::string_view name);
    // 100 % or more unlocks it.
    static void ReportAchievementProgress(std::string_view name, double percentage);
    static void ReportAchievementSteps(std::string_view name, int steps);
    static void ReportScore(std::string_view leaderboard, std::int64_t score);

    static void ShowAchievementsUI();
    // An empty name shows every leaderboard.
    static void ShowLeaderboardUI(std::string_view leaderboard = "",
                                  LeaderboardTimeScope scope = LeaderboardTimeScope::AllTime);
    static ServicesScreen OpenScreen();
    static const std::string& OpenLeaderboard();
    static LeaderboardTimeScope OpenTimeScope();
    static void CloseScreen();

    // What is stored, in name order.
    static std::vector<AchievementState> Achievements();
    static std::vector<LeaderboardState> Leaderboards();
    static std::optional<LeaderboardState> Leaderboard(std::string_view name);

    // False makes the next sign-ins fail.
    static void SetSignInAvailable(bool available);

    static inline engine::Event<> OnUserLoginSucceeded;
    static inline engine::Event<> OnUserLoginFailed;

    static constexpr const char* FILE_NAME = "game_services.json";

    // Signed out, sign-in available, no screen open, no subscribers (between tests).
    static void Reset();
};

inline const engine::StaticState::Registrar gameServicesReset{"GameServices", &GameServices::Reset};

}  // namespace platform
