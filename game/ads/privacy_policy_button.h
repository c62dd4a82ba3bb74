#pragma once
// Opens the privacy-policy page that the consent texts refer to, in the device's browser, when the
// button on its own object is pressed.

#include <string>

#include "engine/component.h"

namespace engine {
class Button;
}

namespace game {

class PrivacyPolicyButton : public engine::Component {
public:
    std::string url = "https://www.quenderlyn.com/terms-and-privacy-policy/";

    engine::Button* button = nullptr;

    void PolicyPrivacy();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
