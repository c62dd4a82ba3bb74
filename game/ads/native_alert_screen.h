#pragma once
// The phone's native alert as widgets of the persistent scene's topmost canvas: its title, message and
// first button, shown while an alert is open. The button answers the alert.

#include "engine/component.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class NativeAlertScreen : public engine::Component {
public:
    engine::SceneObject* panel = nullptr;
    engine::Text* title = nullptr;
    engine::Text* message = nullptr;
    engine::Button* button = nullptr;
    engine::Text* buttonText = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    void Answer();

    // The alert last put on the widgets, by the count of alerts shown.
    int alertsShown_ = 0;
};

}  // namespace game
