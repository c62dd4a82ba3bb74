/*
 * Builds championship stages from their JSON assets and records what a finished race changes in
 * the player's saved progress. FromJson reads the fields and passes the result through
 * WithinLimits, so the catalogue gets either a stage in range or nullptr. Progress isn't held in
 * the object: the star and unlock accessors go to the save store each time, under keys that start
 * with the stage id. CompleteLevel gathers its changes in one SaveGroup and announces the pay-out
 * and reports achievements only once that group is committed.
 */
#include "game/progression/stage_info.h"

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "game/progression/asset_fields.h"
#include "game/progression/gui_manager.h"
#include "game/progression/save_group.h"
#include "game/progression/serialization_manager.h"
#include "game/progression/stars_counter.h"
#include "game/services/game_services_manager.h"

namespace game {

namespace {
// ModeName indexes this array with the value of StageInfo::Modes, so the order here must follow
// the enum.
const char* const MODE_NAMES[] = {"Circuit", "LapKnockout", "SpeedTrap", "Checkpoints", "Elimination"};
const char* const DIFFICULTY_NAMES[] = {"Easy", "Meduim", "Hard"};
}  // namespace

namespace {

constexpr int MAX_LAPS = 50;
constexpr int MAX_OPPONENTS = 23;            // the largest grid less the player
constexpr int MAX_REWARD = 10'000'000;       // coins or experience of one race
constexpr float MAX_CHECKPOINT_SECONDS = 3600.0f;
constexpr std::size_t MAX_CHECKPOINTS = 64;

// The && chain stops at the first field out of range, so later fields aren't checked. A target is
// a finishing position, which is why it may reach 24: 23 opponents plus the player.
bool WithinLimits(const StageInfo& stage, std::string_view assetName) {
    using AssetFields::InRange;
    using AssetFields::ListInRange;
    return InRange(assetName, "laps", stage.laps, 1, MAX_LAPS) &&
           InRange(assetName, "opponents", stage.opponents, 0, MAX_OPPONENTS) &&
           ListInRange(assetName, "targets", stage.targets, 3, 1, MAX_OPPONENTS + 1) &&
           ListInRange(assetName, "checkPointTimes", stage.checkPointTimes, MAX_CHECKPOINTS, 0.0f,
                       MAX_CHECKPOINT_SECONDS) &&
           InRange(assetName, "coinsReward", stage.coinsReward, 0, MAX_REWARD) &&
           InRange(assetName, "pxReward", stage.pxReward, 0, MAX_REWARD);
}

}  // namespace

std::unique_ptr<StageInfo> StageInfo::FromJson(const nlohmann::json& asset, std::string_view assetName) {
    if (!asset.is_object()) {
        engine::Log::Error("Stage asset {} is not an object; skipped", assetName);
        return nullptr;
    }
    auto stage = std::make_unique<StageInfo>();
    using namespace AssetFields;
    Read(asset, "id", stage->id, assetName);
    // The id prefixes every save key of the stage; stages without one would all share
    // "_starAmount" and "_unlocked".
    if (stage->id.empty()) {
        engine::Log::Error("Stage asset {} has no id; skipped", assetName);
        return nullptr;
    }
    Read(asset, "stageName", stage->stageName, assetName);
    Read(asset, "sceneName", stage->sceneName, assetName);
    Read(asset, "unlockedAtStart", stage->unlockedAtStart, assetName);
    Read(asset, "laps", stage->laps, assetName);
    Read(asset, "mirrorMode", stage->mirrorMode, assetName);
    Read(asset, "opponents", stage->opponents, assetName);
    Read(asset, "flag", stage->flag, assetName);
    Read(asset, "circuit", stage->circuit, assetName);
    ReadEnum(asset, "difficulty", stage->difficulty, DIFFICULTY_NAMES, assetName);
    ReadEnum(asset, "mode", stage->mode, MODE_NAMES, assetName);
    ReadList(asset, "checkPointTimes", stage->checkPointTimes, assetName);
    ReadList(asset, "modeDescriptions", stage->modeDescriptions, assetName);
    ReadList(asset, "targets", stage->targets, assetName);
    Read(asset, "coinsReward", stage->coinsReward, assetName);
    Read(asset, "pxReward", stage->pxReward, assetName);
    ReadList(asset, "unlockStages", stage->unlockStageIds, assetName);
    // A wrong number of targets only gets a warning here; the refusal is left to WithinLimits
    // below.
    if (stage->targets.size() != 3)
        engine::Log::Warning("Stage {} has {} targets instead of 3", stage->id, stage->targets.size());
    if (!WithinLimits(*stage, assetName)) return nullptr;
    return stage;
}

// The cast to an unsigned type turns a negative value into a huge one, so a single comparison
// catches both ends: 4 gives "Elimination", while 5 or -1 gives "Circuit".
const char* StageInfo::ModeName(Modes mode) {
    auto i = static_cast<std::size_t>(mode);
    return i < std::size(MODE_NAMES) ? MODE_NAMES[i] : "Circuit";
}

int StageInfo::GetStarAmount() const { return SerializationManager::ReadFileInt(id + "_starAmount", 0); }
void StageInfo::SetStarAmount(int stars) const { SerializationManager::SaveFile(id + "_starAmount", stars); }
// The asset's unlockedAtStart is the fallback handed to the save store. CompleteLevel writes this
// same "_unlocked" key for the stages it opens, so the suffix must change in both places.
bool StageInfo::IsUnlocked() const { return SerializationManager::ReadFileBool(id + "_unlocked", unlockedAtStart); }
void StageInfo::SetUnlocked(bool unlocked) const { SerializationManager::SaveFile(id + "_unlocked", unlocked); }

// The pay-out, the stages it opens and a better star count are one change to the player's progress,
// saved as one group before any of it is announced.
void StageInfo::CompleteLevel(int stars) const {
    // Compared before the commit, because afterwards the store would already hold the new count
    // and the improvement could not be seen.
    const bool moreStars = GetStarAmount() < stars;
    SaveGroup group;
    GuiManager::PayOut payOut;
    // The reward doesn't depend on moreStars, so a replay with at least one star pays again.
    if (Pays(stars)) {
        payOut = GuiManager::AddPayOut(group, coinsReward, pxReward);
        for (const StageInfo* next : unlockStages)
            if (next != nullptr) group.Add(next->id + "_unlocked", true);
    }
    // The best count never drops: with 2 saved, a 3-star race writes 3 and a 1-star race writes
    // nothing.
    if (moreStars) group.Add(id + "_starAmount", stars);
    const bool saved = group.Commit();
    if (saved && Pays(stars)) GuiManager::AnnouncePayOut(payOut);
    if (saved && moreStars) {
        const auto& stages = GuiManager::Stages();
        // Achievements need a better star count than before. The first stage also demands three
        // stars, while for the last one any improvement is enough.
        if (stars >= 3 && !stages.empty() && id == stages.front()->id)
            GameServicesManager::ReportAchievement("firstwin");
        if (!stages.empty() && id == stages.back()->id) {
            GameServicesManager::ReportAchievement("firstseason");
            StarsCounter::CheckAllStarsFirstSeason();
        }
    }
    // The stars of this race, not the best.
    GameServicesManager::SubmitScore("stars", stars);
}

}  // namespace game
