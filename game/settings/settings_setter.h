#pragma once
// The options' three switches drawn as buttons: music, sound effects and the steering assist. Each
// button's picture is "ButtonGood" (under UIReferences/) while its switch is on and "ButtonBad" while it
// is off, and its label reads "On" or "Off"; a click flips the switch. Any change of the three, from
// here or elsewhere, redraws all of them.

#include "engine/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class SettingsSetter : public engine::Component {
public:
    static constexpr const char* ON_SPRITE = "ButtonGood";
    static constexpr const char* OFF_SPRITE = "ButtonBad";

    engine::Image* musicButton = nullptr;
    engine::Image* sFxButton = nullptr;
    engine::Image* steerHandlerButton = nullptr;
    engine::Text* musicText = nullptr;
    engine::Text* sFxText = nullptr;
    engine::Text* steerHandlerText = nullptr;

    void ButtonMusic();
    void ButtonSFx();
    void ButtonSteerHandler();
    void SetSkin();

    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
};

}  // namespace game
