#pragma once
// A floating name over a computer car. It follows its racer and shows the racer's name; the front end
// draws `text` at the tag's position.

#include <string>

#include "engine/component.h"

namespace game {

class RacerNameTag : public engine::Component {
public:
    engine::SceneObject* target = nullptr;
    float height = 2.0f;  // metres above the car
    std::string text;
    bool visible = true;

    // Reads the name from the racer (its statistics, else its object's name).
    void Initialize();
    void OnLateFrame() override;
};

}  // namespace game
