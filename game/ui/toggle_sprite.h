#pragma once
// Shows the state of the toggle on its object as a picture (a star earned or not) on `target`, by
// default the image on the same object. A toggle kept on an object without a rect is never drawn as a
// switch, so the picture alone tells the state.

#include <string>

#include "engine/component.h"

namespace engine {
class Image;
}

namespace game {

class ToggleSprite : public engine::Component {
public:
    std::string onSprite;
    std::string offSprite;
    engine::Image* target = nullptr;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(bool on);
};

}  // namespace game
