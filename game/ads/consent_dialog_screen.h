#pragma once
// The mobile services package's consent dialog, while one is showing, as widgets of the persistent
// scene's topmost canvas: its title, its texts around its check box, and its button. The dialog the game
// builds has two texts, one check box and one button; further texts join the last text, further check
// boxes and buttons are left out (and logged).

#include <string>

#include "engine/component.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
class Toggle;
}  // namespace engine

namespace platform {
class ConsentDialog;
}

namespace game {

class ConsentDialogScreen : public engine::Component {
public:
    engine::SceneObject* panel = nullptr;
    engine::Text* title = nullptr;
    // Above and below the check box.
    engine::Text* textAbove = nullptr;
    engine::Text* textBelow = nullptr;
    engine::Toggle* toggle = nullptr;
    engine::Text* toggleText = nullptr;
    engine::Text* toggleDescription = nullptr;
    engine::Button* button = nullptr;
    engine::Text* buttonText = nullptr;
    engine::Image* buttonFace = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    void Fill(platform::ConsentDialog& dialog);
    void ShowToggleState();
    void ToggleChanged(bool isOn);
    void Press();

    // The dialog on the widgets (compared, never followed once it has gone), and its element ids.
    const platform::ConsentDialog* shown_ = nullptr;
    std::string toggleId_;
    std::string buttonId_;
};

}  // namespace game
