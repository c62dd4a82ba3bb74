#pragma once
// A floating name over a computer car. It follows its racer and shows the racer's name; the front end
// draws `text` at the tag's position.

#include <string>

#include "game/ui/racer_follower.h"

namespace game {

class RacerNameTag : public RacerFollower {
public:
    RacerNameTag() : RacerFollower(2.0f) {}

    std::string text;

    // Reads the name from the racer (its statistics, else its object's name).
    void Initialize();
};

}  // namespace game
