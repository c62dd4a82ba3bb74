/*
 * Prepares a race by remembering its stage in currentStage and writing the preferences that
 * describe it. A season race takes them from the given stage, while a quick race uses fixed
 * settings and takes only the stage and scene from the catalogue through NextRace. Both then
 * report the selected car and the play to analytics.
 */
#include "game/progression/stage_manager.h"

#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/scene_manager.h"
#include "game/progression/gui_manager.h"
#include "game/progression/item_info.h"
#include "game/progression/stage_info.h"
#include "game/services/analytics_manager.h"

namespace game {

namespace {

// The selected car's template key and name; a catalogue with no selected car leaves "PlayerVehicle"
// as the race scene last saw it.
void WritePlayerVehicle() {
    const ItemInfo* car = GuiManager::GetSelectedItem();
    if (car == nullptr) {
        engine::Log::Error("No car is selected; the race keeps its last player vehicle");
        return;
    }
    engine::Prefs::SetString("PlayerVehicle", car->key);
}

void SendSelectionAndPlay(const std::string& play) {
    const ItemInfo* car = GuiManager::GetSelectedItem();
    AnalyticsManager::SendEvent("Selection", car != nullptr ? car->itemName : std::string(), "", -1);
    AnalyticsManager::SendEvent("Play", play, "", -1);
}

}  // namespace

void StageManager::LevelSetup(const StageInfo& level) {
    isQuickRace = false;
    // Only the address is kept, so the stage must outlive the race; a temporary would leave
    // currentStage dangling.
    currentStage = &level;
    WritePlayerVehicle();
    engine::Prefs::SetString("RaceType", StageInfo::ModeName(level.mode));
    engine::Prefs::SetInt("Opponents", level.opponents);
    engine::Prefs::SetInt("Laps", level.laps);
    engine::Prefs::SetString("TrackName", level.stageName);
    SendSelectionAndPlay(level.id);
}

void StageManager::LoadStage(const StageInfo& level) {
    LevelSetup(level);
    engine::SceneManager::LoadScene(level.sceneName);
}

// With an empty catalogue the returned scene is empty and currentStage is null, yet the
// preferences are still written, so the caller has to check the result before loading.
std::string StageManager::QuickRace() {
    std::string scene = NextRace();
    isQuickRace = true;
    WritePlayerVehicle();
    engine::Prefs::SetString("RaceType", "Circuit");
    engine::Prefs::SetString("AiDifficulty", "Medium");
    engine::Prefs::SetInt("Opponents", QUICK_RACE_OPPONENTS);
    engine::Prefs::SetInt("Laps", QUICK_RACE_LAPS);
    engine::Prefs::SetString("TrackName", QUICK_RACE_TRACK_NAME);
    SendSelectionAndPlay(QUICK_RACE_TRACK_NAME);
    return scene;
}

std::string StageManager::NextRace() {
    const GuiManager::StageList& stages = GuiManager::Stages();
    int index = engine::Prefs::GetInt(QUICK_RACE_COUNTER_KEY, 0);
    // Another writer (the track set-up) may leave any number here; a stage past the list would be none.
    if (index < 0 || index >= static_cast<int>(stages.size())) {
        engine::Log::Error("Quick race stage {} is not in the catalogue; starting again from the first",
                           index);
        index = 0;
    }
    if (stages.empty()) {
        currentStage = nullptr;
        engine::Prefs::SetInt(QUICK_RACE_COUNTER_KEY, 0);
        return {};
    }
    currentStage = stages[static_cast<std::size_t>(index)].get();
    // Saves the index for the next call: 0, 1, 2, 3, then 0 again. A stored 5 in a catalogue of
    // ten is raced once and then wraps to 0. With only two stages, the 2 saved after the second is
    // caught by the range check above and restarts at 0.
    engine::Prefs::SetInt(QUICK_RACE_COUNTER_KEY, index < QUICK_RACE_STAGES - 1 ? index + 1 : 0);
    return currentStage->sceneName;
}

}  // namespace game
