#pragma once
// A warning light that double-blinks every two seconds (the start gantry's lamps). LightBlink starts it
// after a random delay so neighbouring lamps do not blink in step.

#include "engine/component.h"
#include "engine/routine.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class OtherAnimations : public engine::Component {
public:
    // The longest random delay of LightBlink, in seconds.
    static inline constexpr float MAX_START_DELAY = 2.3f;

    float blinkDelay = 0.0f;
    engine::MeshRenderer* mr = nullptr;

    void LightBlink();
    void StartBlinking();

    void OnCreate() override;

private:
    engine::Routine Blink();
    void Light(bool on);
};

}  // namespace game
