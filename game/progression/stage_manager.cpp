/*
 * Prepares a race launch: it notes the stage in currentStage, writes the race preferences and
 * sends the analytics events. A season race takes its settings from the StageInfo, while a quick
 * race uses fixed ones and takes only the scene from the catalogue, through NextRace.
 * PlayerCarCanRace is a separate check that the launch methods don't call themselves, so a caller
 * has to ask it first.
 */
#include "game/progression/stage_manager.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/file_io.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/resources.h"
#include "engine/scene_manager.h"
#include "game/localisation/msg_manager.h"
#include "game/localisation/sentence_id.h"
#include "game/localisation/sentences_reader.h"
#include "game/progression/gui_manager.h"
#include "game/progression/item_info.h"
#include "game/progression/stage_info.h"
#include "game/services/analytics_manager.h"
#include "game/vehicle/car_template_check.h"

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

// Why the car cannot race, or empty.
std::string CarProblem(const ItemInfo* car) {
    // The checks run in this order because each relies on the one before: the key must be a plain
    // name before it goes into a resource path, and the template must load before its contents can
    // be judged.
    if (car == nullptr) return "no car is selected";
    if (!engine::FileIo::IsPlainName(car->key)) return "the car key '" + car->key + "' is no plain name";
    const std::string file = "PlayerVehicles/" + car->key + ".json";
    const auto description = engine::Resources::LoadJson("PlayerVehicles/" + car->key);
    if (!description) return "the car template " + file + " is missing or damaged";
    if (std::string problem = CarTemplateCheck::Problem(*description); !problem.empty())
        return "the car template " + file + " cannot race: " + problem;
    // An empty string means the car can race; PlayerCarCanRace tests for exactly that.
    return {};
}

void SendSelectionAndPlay(const std::string& play) {
    const ItemInfo* car = GuiManager::GetSelectedItem();
    AnalyticsManager::SendEvent("Selection", car != nullptr ? car->itemName : std::string(), "", -1);
    AnalyticsManager::SendEvent("Play", play, "", -1);
}

}  // namespace

bool StageManager::PlayerCarCanRace() {
    const std::string problem = CarProblem(GuiManager::GetSelectedItem());
    if (problem.empty()) return true;
    // The log gets the exact reason, the player only a general sentence.
    engine::Log::Error("The race is not started: {}", problem);
    MsgManager::SendMsg(SentencesReader::SentenceOr(
        SentenceId::CAR_CANNOT_RACE, "This car cannot race: its files are damaged. Choose another car."));
    return false;
}

void StageManager::LevelSetup(const StageInfo& level) {
    isQuickRace = false;
    // Only the address is kept, so the stage must outlive the race; pass one owned by the
    // catalogue, not a temporary.
    currentStage = &level;
    WritePlayerVehicle();
    engine::Prefs::SetString("RaceType", StageInfo::ModeName(level.mode));
    engine::Prefs::SetInt("Opponents", level.opponents);
    engine::Prefs::SetInt("Laps", level.laps);
    engine::Prefs::SetString("TrackName", level.stageName);
    SendSelectionAndPlay(level.id);
}

void StageManager::LoadStage(const StageInfo& level) {
    // The preferences have to be written before the scene is requested, since the race scene reads
    // them back.
    LevelSetup(level);
    engine::SceneManager::LoadScene(level.sceneName);
}

std::string StageManager::QuickRace() {
    // NextRace also sets currentStage and moves the counter on, so each call uses up one turn of
    // the cycle. With an empty catalogue the scene comes back empty.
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
    // An empty catalogue has already failed the range check above, as 0 >= 0, so index is 0 here
    // and there is still no stage to take.
    if (stages.empty()) {
        currentStage = nullptr;
        engine::Prefs::SetInt(QUICK_RACE_COUNTER_KEY, 0);
        return {};
    }
    currentStage = stages[static_cast<std::size_t>(index)].get();
    // The stored index runs 0, 1, 2, 3 and back to 0. A larger one that is still in the catalogue,
    // say 7 of 10, is raced once and then returns to 0.
    engine::Prefs::SetInt(QUICK_RACE_COUNTER_KEY, index < QUICK_RACE_STAGES - 1 ? index + 1 : 0);
    return currentStage->sceneName;
}

}  // namespace game
