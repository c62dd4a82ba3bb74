#include "game/vehicle/blur_controller.h"

#include <algorithm>

#include "engine/render/render_settings.h"
#include "engine/time.h"

namespace game {

namespace {

// The fade waits this many seconds per speed unit between steps: in practice one step per frame.
constexpr float STEP_WAIT_PER_SPEED = 0.0001f;

}  // namespace

void BlurController::BlurOn() {
    StopAllRoutines();
    StartRoutine(Fade(true));
}

void BlurController::BlurOff() {
    StopAllRoutines();
    StartRoutine(Fade(false));
}

void BlurController::OnDisable() { engine::RenderSettings::Current().radialBlur = 0.0f; }

float BlurController::FadeStep(float current, bool on, float min, float max, float speed, float dt) {
    float step = std::max(max - min, 0.0f) * std::max(speed, 0.0f) * std::max(dt, 0.0f);
    return engine::Mathf::Clamp(on ? current + step : current - step, min, max);
}

// Each step moves the blur on by the time that passed, so the fade takes as long at any frame rate; a
// step that only clamped would never reach the end.
engine::Routine BlurController::Fade(bool on) {
    engine::RenderSettings& settings = engine::RenderSettings::Current();
    currentBlur = settings.radialBlur;
    if (!((on && currentBlur < max) || (!on && currentBlur > min))) {
        co_await engine::NextFrame();
        co_return;
    }
    double last = engine::Time::GameTime();
    while ((on && currentBlur < max) || (!on && currentBlur > min)) {
        co_await engine::Wait(speed * STEP_WAIT_PER_SPEED);
        double now = engine::Time::GameTime();
        currentBlur = FadeStep(currentBlur, on, min, max, speed, static_cast<float>(now - last));
        last = now;
        settings.radialBlur = currentBlur;
    }
}

}  // namespace game
