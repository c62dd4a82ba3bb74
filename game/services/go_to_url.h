#pragma once
// A button that opens a web address (a scene setting) in the device's browser.

#include <string>

#include "engine/component.h"

namespace engine {
class Button;
}

namespace game {

class GoToURL : public engine::Component {
public:
    std::string url;
    engine::Button* button = nullptr;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void PolicyPrivacy();
};

}  // namespace game
