#pragma once
// A loading spinner that ticks: it turns its roll by `speed` degrees every `time` seconds of game time
// (36 degrees every 0.12 s by default: ten positions per turn). A speed of 0 or less stops it.

#include "engine/component.h"
#include "engine/routine.h"

namespace game {

class RotateLoading : public engine::Component {
public:
    float speed = 36.0f;
    float time = 0.12f;

    // While the spinner's routine runs.
    bool Spinning() const { return spinning_; }

    void OnStart() override;
    void OnDisable() override;

private:
    engine::Routine Spin();
    bool spinning_ = false;
};

}  // namespace game
