#pragma once
// One stage of the championship: its fixed description from the "Stages" assets and the player's
// progress on it (best stars, unlocked) in the save store. CompleteLevel records a finished season race.

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class StageInfo {
public:
    enum class Modes { Circuit = 0, LapKnockout = 1, SpeedTrap = 2, Checkpoints = 3, Elimination = 4 };
    enum class Difficulties { Easy = 0, Meduim = 1, Hard = 2 };

    StageInfo() = default;
    StageInfo(const StageInfo&) = delete;
    StageInfo& operator=(const StageInfo&) = delete;

    // A stage from its asset; nullptr (logged) when the asset has no id. `unlockStageIds` is filled and
    // `unlockStages` is left for the catalogue to link.
    static std::unique_ptr<StageInfo> FromJson(const nlohmann::json& asset, std::string_view assetName);
    // "Circuit", "LapKnockout", ...
    static const char* ModeName(Modes mode);

    std::string id;
    std::string stageName;
    // The race scene (one per track) loaded for this stage.
    std::string sceneName;
    bool unlockedAtStart = false;
    int laps = 2;
    bool mirrorMode = false;
    int opponents = 9;
    // Pictures under "UIReferences/".
    std::string flag;
    std::string circuit;
    Difficulties difficulty = Difficulties::Easy;
    Modes mode = Modes::Circuit;
    std::vector<float> checkPointTimes;
    std::vector<std::string> modeDescriptions = {
        "Complete the track", "Do not be the last to complete laps", "Drive full speed",
        "Complete the race before the time runs out", "Every 30 seconds, a driver will be disqualified"};
    // Finishing positions for 3, 2 and 1 stars.
    std::vector<int> targets;
    int coinsReward = 0;
    int pxReward = 0;
    // Links into the catalogue that owns every stage.
    std::vector<StageInfo*> unlockStages;
    std::vector<std::string> unlockStageIds;

    int GetStarAmount() const;
    void SetStarAmount(int stars) const;
    bool IsUnlocked() const;
    void SetUnlocked(bool unlocked) const;

    // Pays, unlocks, keeps the best stars, reports achievements and the score for `stars` (0 to 3).
    void CompleteLevel(int stars) const;
    // A finish pays the stage's reward and opens the next stages from one star on.
    static bool Pays(int stars) { return stars >= 1; }
};

}  // namespace game
