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
    // Seconds of game time a message stays before the text is cleared; 0 keeps it. A widget that lives
    // through the scenes clears it, so the start-up message does not stay over the race.
    float showSeconds = 0.0f;

    void PrintMsg(const std::string& text);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
