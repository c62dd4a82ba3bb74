#pragma once
// The options' ghost-car switch: shows whether time trials show the ghost ("ButtonGood"/"On" or
// "ButtonBad"/"Off", like the other switches) and flips the stored setting when pressed.

#include "engine/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class GhostSwitch : public engine::Component {
public:
    engine::Image* button = nullptr;
    engine::Text* caption = nullptr;

    void OnStart() override;
    void Flip();

private:
    void Show();
};

}  // namespace game
