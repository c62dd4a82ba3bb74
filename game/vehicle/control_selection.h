#pragma once
// The choice of control scheme: tilt (0), touch buttons (1) or joystick (2), kept in the preference
// "TypeControl" (1 when unset; a stored 0 opens the touch scheme too). On the settings screen it shows
// the chosen scheme's panel and marks its button; on the race screen (an object named "Race Panel") it
// only shows the matching panel.

#include <string>

#include "engine/component.h"

namespace engine {
class SceneObject;
}

namespace game {

class DrivingSettingsStore;

class ControlSelection : public engine::Component {
public:
    static constexpr const char* TYPE_CONTROL_KEY = "TypeControl";
    static constexpr int TILT = 0;
    static constexpr int TOUCH = 1;
    static constexpr int JOYSTICK = 2;
    // The name of the race screen's panel of the three schemes.
    static constexpr const char* RACE_PANEL = "Race Panel";

    engine::SceneObject* tilt = nullptr;
    engine::SceneObject* touch = nullptr;
    engine::SceneObject* normal = nullptr;
    engine::SceneObject* tiltBtn = nullptr;
    engine::SceneObject* touchBtn = nullptr;
    engine::SceneObject* normalBtn = nullptr;
    std::string blue;  // sprite of the schemes not chosen
    std::string red;   // sprite of the chosen scheme
    int control = TOUCH;

    // Choice buttons.
    void Tilt();
    void Touch();
    void Normal();
    // Panel switches of the race screen.
    void TiltRace();
    void TouchRace();
    void NormalRace();

    void OnEnable() override;
    void OnStart() override;

private:
    void ShowOnly(engine::SceneObject* shown);
    void Select(int scheme, engine::SceneObject* panel, engine::SceneObject* button, const char* action);
    DrivingSettingsStore* store_ = nullptr;
};

}  // namespace game
