#pragma once
// The player's controls beyond steering (which the car reads itself): pause and respawn keys, the
// steering sensitivities from the save store (shown, with two decimals, in the tilt read-out
// InputInfo), and the automatic-throttle switch (set by the car's AuxAutoAcceleration).

#include <string>
#include <string_view>

#include "engine/component.h"

namespace game {

class DrivingSettingsStore;

class PlayerControl : public engine::Component {
public:
    static constexpr float DEFAULT_SENSITIVITY = 20.0f;
    static constexpr float RESPAWN_BLINK_SECONDS = 3.0f;

    float tiltSensitivity = DEFAULT_SENSITIVITY;
    float steerSensitivity = DEFAULT_SENSITIVITY;
    bool autoAcceleration = false;
    std::string inputInfoText;  // the tilt sensitivity with two decimals

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnFrame() override;

    void SettingsChanged();
    void Pause();
    void Respawn();

private:
    float LoadSensitivity(std::string_view key) const;
    void ShowInputInfo() const;
    DrivingSettingsStore* store_ = nullptr;
};

}  // namespace game
