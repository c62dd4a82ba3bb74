#pragma once
// Puts the message panel away `seconds` of game time after its last message (the MsgManager's notices
// and level-up messages), so a notice does not stay over the screens opened after it (an upgrade's
// "ready" over a stage's title). On the panel's holder, which stays enabled to hear every message.

#include <string>

#include "engine/component.h"

namespace engine {
class SceneObject;
}

namespace game {

class MsgTimeout : public engine::Component {
public:
    engine::SceneObject* panel = nullptr;
    float seconds = 4.0f;

    void OnEnable() override;
    void OnDisable() override;

private:
    void MessageShown(const std::string& text);
};

}  // namespace game
