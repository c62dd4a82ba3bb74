#pragma once
// Fades the radial blur on or off (BlurOn / BlurOff, bound to scene controls): the blur moves from where
// it is towards `max` or `min`, taking 1 / speed seconds for the whole way.

#include "engine/component.h"
#include "engine/routine.h"

namespace game {

class BlurController : public engine::Component {
public:
    float min = 0.0f;
    float max = 0.125f;
    float speed = 1.0f;

    float currentBlur = 0.0f;

    void BlurOn();
    void BlurOff();
    void OnDisable() override;

    // One step of the fade: `dt` seconds from `current` towards max (on) or min (off), within [min, max].
    static float FadeStep(float current, bool on, float min, float max, float speed, float dt);

private:
    engine::Routine Fade(bool on);
};

}  // namespace game
