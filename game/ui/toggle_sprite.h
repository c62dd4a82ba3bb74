#pragma once
// Shows a toggle's state as a picture on its own image (a star earned or not), since the widget model's
// toggle carries no graphic of its own.

#include <string>

#include "engine/component.h"

namespace game {

class ToggleSprite : public engine::Component {
public:
    std::string onSprite;
    std::string offSprite;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(bool on);
};

}  // namespace game
