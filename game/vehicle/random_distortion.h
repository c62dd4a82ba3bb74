#pragma once
// TV-distortion pulses: after a random pause of minTime..maxTime seconds the distortion ramps to a
// random level in [min, max] at `speed` units per second, holds half a second, ramps back to `min`, and
// so on. The level is applied late every frame to RenderSettings::distortion, which the renderer draws.
// The pauses and levels come from a generator of its own: a screen effect must not change what the
// game's seeded random draws give the race.

#include <cstdint>

#include "engine/component.h"
#include "engine/routine.h"

namespace game {

class RandomDistortion : public engine::Component {
public:
    float min = 0.05f;
    float max = 3.0f;
    float speed = 5.0f;
    bool work = true;
    float minTime = 5.0f;
    float maxTime = 20.0f;

    float distortion = 0.0f;

    void OnCreate() override;
    void OnStart() override;
    void OnLateFrame() override;
    void OnDisable() override;

    // One frame of a ramp: t moves on by speed / span per second, capped at 1. A zero span is done.
    static float RampStep(float t, float span, float speed, float dt);

private:
    float RandomRange(float low, float high);
    engine::Routine Pulses();
    engine::Routine RampTo(float target);

    std::uint32_t seed_ = 0x2545F491u;
};

}  // namespace game
