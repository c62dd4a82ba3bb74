/*
 * Keeps the two sensitivities current and turns the Escape and Backspace keys into pause and
 * respawn calls on the race manager. SettingsChanged does all the loading, once from OnEnable and
 * again on each settings event. OnEnable has to fetch store_ first, because a null store makes
 * LoadSensitivity answer the default.
 */
#include "game/drivers/player_control.h"

#include <fmt/format.h>

#include "engine/input.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/text.h"
#include "game/race/game_events_manager.h"
#include "game/race/race_manager.h"
#include "game/race/statistics.h"
#include "game/vehicle/driving_settings_store.h"
#include "game/vehicle/input_info.h"

namespace game {

float PlayerControl::LoadSensitivity(std::string_view key) const {
    float value = DEFAULT_SENSITIVITY;
    // A failed load sets the default again, so the result does not depend on what LoadFloat left
    // in value.
    if (store_ != nullptr && !store_->LoadFloat(key, value)) value = DEFAULT_SENSITIVITY;
    return value;
}

void PlayerControl::OnEnable() {
    store_ = DrivingSettingsStore::Require("PlayerControl");
    GameEventsManager::OnSettingsChanged.Add<&PlayerControl::SettingsChanged>(this);
    SettingsChanged();
}

void PlayerControl::OnDisable() {
    // Pairs with the Add in OnEnable, so the event keeps no pointer to a disabled component.
    GameEventsManager::OnSettingsChanged.Remove<&PlayerControl::SettingsChanged>(this);
}

void PlayerControl::SettingsChanged() {
    tiltSensitivity = LoadSensitivity("NewTiltSensitivity");
    steerSensitivity = LoadSensitivity("NewSteerSensitivity");
    // Two decimals: a sensitivity of 20 reads "20.00".
    inputInfoText = fmt::format("{:.2f}", tiltSensitivity);
    ShowInputInfo();
}

// The read-out is on the race screen, which may not be built yet when the car is enabled; it is filled
// again before its first frame.
void PlayerControl::ShowInputInfo() const {
    if (InputInfo::instance != nullptr && InputInfo::instance->steerInfo != nullptr)
        InputInfo::instance->steerInfo->text = inputInfoText;
}

void PlayerControl::OnStart() {
    ShowInputInfo();
    if (GetScene().FindComponent<RaceManager>() == nullptr) {
        engine::Log::Error("PlayerControl: no race controller in the scene; player controls are off");
        SetEnabled(false);
    }
}

void PlayerControl::OnFrame() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Pause();
    if (engine::Input::GetKeyDown(engine::KeyCode::Backspace)) Respawn();
}

void PlayerControl::Pause() {
    if (RaceManager::instance != nullptr) RaceManager::instance->PauseRace();
}

void PlayerControl::Respawn() {
    RaceManager* race = RaceManager::instance;
    const Statistics* stats = GetComponent<Statistics>();
    // Until the car has passed a node there is no place to put it back, so the key does nothing.
    if (race == nullptr || stats == nullptr || stats->lastPassedNode == nullptr) return;
    race->RespawnRacer(Object(), *stats->lastPassedNode, RESPAWN_BLINK_SECONDS);
}

}  // namespace game
