#pragma once
// The experience text: experience so far and what the next level needs ("140/143").

#include "engine/component.h"

namespace engine {
class Text;
}

namespace game {

class PlayerPxSetter : public engine::Component {
public:
    engine::Text* myText = nullptr;

    void SetValue();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
