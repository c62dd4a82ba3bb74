/*
 * Blinks a mesh by switching its renderer's visibility from a routine that LightBlink starts after
 * a random delay and StartBlinking starts at once.
 */
#include "game/scenery/other_animations.h"

#include "engine/random.h"
#include "engine/render/mesh_renderer.h"

namespace game {

void OtherAnimations::OnCreate() { mr = GetComponent<engine::MeshRenderer>(); }

void OtherAnimations::LightBlink() {
    Invoke([this] { StartBlinking(); }, engine::Random::Range(0.0f, MAX_START_DELAY));
}

void OtherAnimations::StartBlinking() { StartRoutine(Blink()); }

void OtherAnimations::Light(bool on) {
    // With no renderer the routine still runs, with nothing to show.
    if (mr != nullptr) mr->visible = on;
}

engine::Routine OtherAnimations::Blink() {
    // Waited once, on top of any random delay from LightBlink, and not repeated in the loop.
    co_await engine::Wait(blinkDelay);
    Light(true);
    co_await engine::Wait(0.2f);
    // Then a double blink every two seconds, for ever: off, on, off, a long on.
    while (true) {
        Light(false);
        co_await engine::Wait(0.2f);
        Light(true);
        co_await engine::Wait(0.2f);
        Light(false);
        co_await engine::Wait(0.2f);
        Light(true);
        co_await engine::Wait(1.2f);
    }
}

}  // namespace game
