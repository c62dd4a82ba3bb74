#pragma once
// Sends one analytics event (its scene-set category and action, no label, no value) on every click of
// the button on its own object.

#include <string>

#include "engine/component.h"

namespace engine {
class Button;
}

namespace game {

class AnalyticsButton : public engine::Component {
public:
    std::string category;
    std::string action;
    // The button on this object, taken when the component is created.
    engine::Button* button = nullptr;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleClick();
};

}  // namespace game
