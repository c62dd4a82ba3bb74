#pragma once
// Small label fixes of the race scene, by the name of their object: "CircuitName" shows the track being
// raced (the preference "TrackName"); a racer's name tag "RacerNameV3 (Clone)" floats 2 m up.

#include "engine/component.h"

namespace game {

class UIAux : public engine::Component {
public:
    static constexpr float NAME_TAG_HEIGHT = 2.0f;  // metres

    void OnStart() override;
};

}  // namespace game
