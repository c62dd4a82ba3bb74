/*
 * Turns the pause and respawn keys into calls on the race manager and loads the player's control
 * settings. The sensitivities are read on enabling and at each settings change heard while
 * enabled, the automatic acceleration only once, at start. In a scene with no race manager the
 * component switches itself off.
 */
#include "game/ui/player_control.h"

#include <fmt/format.h>

#include "engine/input.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "game/race/game_events_manager.h"
#include "game/race/race_manager.h"
#include "game/race/statistics.h"
#include "game/vehicle/race_link.h"

namespace game {

namespace {
float LoadSensitivity(std::string_view key) {
    float value = PlayerControl::DEFAULT_SENSITIVITY;
    // The default is set again after a failed load, so nothing the loader may have written to
    // value is used.
    if (RaceLink::loadFloat != nullptr && !RaceLink::loadFloat(key, value))
        value = PlayerControl::DEFAULT_SENSITIVITY;
    return value;
}
}  // namespace

void PlayerControl::OnEnable() {
    GameEventsManager::OnSettingsChanged.Add<&PlayerControl::SettingsChanged>(this);
    // Changes made while this was disabled were not heard, so the values are read afresh.
    SettingsChanged();
}

void PlayerControl::OnDisable() {
    GameEventsManager::OnSettingsChanged.Remove<&PlayerControl::SettingsChanged>(this);
}

void PlayerControl::SettingsChanged() {
    tiltSensitivity = LoadSensitivity("NewTiltSensitivity");
    steerSensitivity = LoadSensitivity("NewSteerSensitivity");
    // The text carries the tilt sensitivity only, with two decimals: 1.5 reads "1.50".
    inputInfoText = fmt::format("{:.2f}", tiltSensitivity);
}

void PlayerControl::OnStart() {
    // Only the exact text "True" turns it on; "true" or "1" does not.
    autoAcceleration = engine::Prefs::GetString("AutoAcceleration") == "True";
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
    // Until a first node has been passed there is no place to put the car back, so the key does
    // nothing.
    if (race == nullptr || stats == nullptr || stats->lastPassedNode == nullptr) return;
    race->RespawnRacer(Object(), *stats->lastPassedNode, RESPAWN_BLINK_SECONDS);
}

}  // namespace game
