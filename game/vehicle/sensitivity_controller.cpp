/*
 * Carries two slider values between the settings store, the sliders and the waypoint seeker's
 * static helperAmount. Enabling fetches the store before the first load, then pause, spawn and
 * slider events drive later saves and loads. Either slider may be absent, and each path checks for
 * that.
 */
#include "game/vehicle/sensitivity_controller.h"

#include "engine/log.h"
#include "engine/ui/slider.h"
#include "game/vehicle/driving_settings_store.h"
#include "game/vehicle/race_link.h"
#include "game/vehicle/waypoint_seeker.h"

namespace game {

// A missing key leaves `value` as it is; false means a stored value that is not a number.
bool SensitivityController::LoadSetting(const char* key, float& value) {
    // Having no store counts as success, so the caller's default stands.
    return store_ == nullptr || store_->LoadFloat(key, value);
}

void SensitivityController::SaveSetting(const char* key, float value) {
    if (store_ != nullptr) store_->SaveFloat(key, value);
}

void SensitivityController::OnEnable() {
    store_ = DrivingSettingsStore::Require("SensitivityController");
    RaceLink::onPause.Add<&SensitivityController::ChangeSensitivity>(this);
    RaceLink::onVehicleSpawned.Add<&SensitivityController::Load>(this);
    if (tiltSensitivy != nullptr) {
        tiltSensitivy->OnValueChanged.Add<&SensitivityController::TiltMoved>(this);
        // Remembers that the handler was really added, so disabling does not remove it from a
        // slider assigned later.
        subscribedSlider_ = true;
    }
    Load();
}

void SensitivityController::OnDisable() {
    RaceLink::onPause.Remove<&SensitivityController::ChangeSensitivity>(this);
    RaceLink::onVehicleSpawned.Remove<&SensitivityController::Load>(this);
    if (subscribedSlider_ && tiltSensitivy != nullptr)
        tiltSensitivy->OnValueChanged.Remove<&SensitivityController::TiltMoved>(this);
    subscribedSlider_ = false;
}

void SensitivityController::Load() {
    float assist = DEFAULT_SENSITIVITY;
    // A missing key keeps 0.25; an unreadable one returns before either slider or helperAmount
    // changes.
    if (!LoadSetting(SENSITIVITY_KEY, assist)) {
        engine::Log::Warning("Stored '{}' is not a number; the sliders keep their values", SENSITIVITY_KEY);
        return;
    }
    if (driveHelper != nullptr) driveHelper->SetValue(assist, false);
    float tilt = tiltSensitivy != nullptr ? tiltSensitivy->Value() : 0.0f;
    if (!LoadSetting(TILT_SENSITIVITY_KEY, tilt)) {
        engine::Log::Warning("Stored '{}' is not a number; the sliders keep their values",
                             TILT_SENSITIVITY_KEY);
        return;
    }
    if (tiltSensitivy != nullptr) tiltSensitivy->SetValue(tilt, false);
    // Prefers the slider's own reading and uses the loaded number only when there is no slider.
    WaypointSeeker::helperAmount = driveHelper != nullptr ? driveHelper->Value() : assist;
}

void SensitivityController::ChangeSensitivity() {
    // Without the slider nothing is saved, and helperAmount keeps its last value.
    if (driveHelper == nullptr) return;
    WaypointSeeker::helperAmount = driveHelper->Value();
    SaveSetting(SENSITIVITY_KEY, WaypointSeeker::helperAmount);
}

void SensitivityController::TiltMoved(float) { ChangeTiltSensitivity(); }

void SensitivityController::ChangeTiltSensitivity() {
    if (tiltSensitivy == nullptr) return;
    const float value = tiltSensitivy->Value();
    SaveSetting(TILT_SENSITIVITY_KEY, value);
    SaveSetting(STEER_SENSITIVITY_KEY, value);
    // Raised after both keys are saved, because listeners re-read the settings.
    RaceLink::onSettingsChanged.Raise();
}

}  // namespace game
