/*
 * Runs an endless routine that moves the distortion field up and down, while the late-frame step
 * copies that field into the scene-wide render settings. Each ramp reads its starting level back
 * from those settings, so it continues from what was last applied.
 */
#include "game/vehicle/random_distortion.h"

#include <cmath>

#include "engine/render/render_settings.h"
#include "engine/time.h"

namespace game {

namespace {

constexpr float HOLD_SECONDS = 0.5f;

}  // namespace

void RandomDistortion::OnCreate() { distortion = engine::RenderSettings::Current().distortion; }

void RandomDistortion::OnStart() { StartRoutine(Pulses()); }

void RandomDistortion::OnLateFrame() { engine::RenderSettings::Current().distortion = distortion; }

// The effect is scene-wide state: leaving the race must not leave the menu distorted.
void RandomDistortion::OnDisable() { engine::RenderSettings::Current().distortion = 0.0f; }

float RandomDistortion::RampStep(float t, float span, float speed, float dt) {
    if (span <= 0.0f) return 1.0f;
    return std::min(t + speed / span * dt, 1.0f);
}

float RandomDistortion::RandomRange(float low, float high) {
    // Xorshift state: a nonzero seed never becomes zero, which would repeat forever.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    float t = static_cast<float>(seed_ & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
    return low + (high - low) * t;
}

engine::Routine RandomDistortion::Pulses() {
    while (true) {
        // Checked once per pulse, so clearing work lets the current pulse finish, then ends the
        // routine.
        if (!work) {
            co_await engine::NextFrame();
            co_return;
        }
        co_await engine::Wait(RandomRange(minTime, maxTime));
        float level = RandomRange(min, max);
        co_await RampTo(level);
        co_await engine::Wait(HOLD_SECONDS);
        co_await RampTo(min);
        co_await engine::NextFrame();
    }
}

engine::Routine RandomDistortion::RampTo(float target) {
    float from = engine::RenderSettings::Current().distortion;
    float span = std::fabs(from - target);
    // With no time elapsed this gives 0, or 1 for a zero span, which skips the loop. From 0.05 to
    // 3.05 at speed 5, t gains 5/3 per second and finishes in about 0.6 s.
    float t = RampStep(0.0f, span, speed, 0.0f);
    while (t < 1.0f) {
        co_await engine::NextFrame();
        t = RampStep(t, span, speed, engine::Time::DeltaTime());
        distortion = engine::Mathf::Lerp(from, target, t);
    }
    distortion = target;
}

}  // namespace game
