#pragma once
// Shows the ad manager's messages (the starting message) in the text widget on its own object.

#include <string>

#include "engine/component.h"

namespace engine {
class Text;
}

namespace game {

class AdmanMsgSetter : public engine::Component {
public:
    engine::Text* msg = nullptr;

    void PrintMsg(const std::string& text);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
