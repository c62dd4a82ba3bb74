#pragma once
// The driving-assist and tilt-sensitivity sliders. When enabled it loads both from the save store
// ("NewSensitivity", default 0.25; "NewTiltSensitivity", default the slider's own value) and hands the
// assist amount to the driving assist; it saves the assist amount whenever the race is paused, and the
// tilt sensitivity (also as "NewSteerSensitivity") whenever its slider moves. A freshly spawned player
// car (RaceLink::onVehicleSpawned) has them loaded again.

#include "engine/component.h"

namespace engine {
class Slider;
}

namespace game {

class DrivingSettingsStore;

class SensitivityController : public engine::Component {
public:
    static constexpr const char* SENSITIVITY_KEY = "NewSensitivity";
    static constexpr const char* TILT_SENSITIVITY_KEY = "NewTiltSensitivity";
    static constexpr const char* STEER_SENSITIVITY_KEY = "NewSteerSensitivity";
    static constexpr float DEFAULT_SENSITIVITY = 0.25f;

    engine::Slider* driveHelper = nullptr;
    engine::Slider* tiltSensitivy = nullptr;

    void ChangeSensitivity();
    void ChangeTiltSensitivity();

    void OnEnable() override;
    void OnDisable() override;

private:
    void TiltMoved(float value);
    void Load();
    bool LoadSetting(const char* key, float& value);
    void SaveSetting(const char* key, float value);
    DrivingSettingsStore* store_ = nullptr;
    bool subscribedSlider_ = false;
};

}  // namespace game
