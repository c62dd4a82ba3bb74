#include "game/vehicle/blur_manager.h"

#include "engine/render/render_settings.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "game/vehicle/arcade_car.h"
#include "game/vehicle/race_link.h"

namespace game {

namespace {

// Seconds between speed samples, and the wait after "GO!" before the blur starts following them.
constexpr float SAMPLE_SECONDS = 0.5f;
constexpr float START_DELAY = 1.0f;

}  // namespace

float BlurManager::BlurForSpeed(float kmh, float min, float max) {
    return engine::Mathf::Clamp((kmh - 150.0f) / 150.0f * 0.04f, min, max);
}

void BlurManager::OnEnable() { StartRoutine(WaitForRace()); }

// The blur is scene-wide state; leaving the race must not leave the menu blurred.
void BlurManager::OnDisable() { engine::RenderSettings::Current().radialBlur = 0.0f; }

void BlurManager::OnFrame() { engine::RenderSettings::Current().radialBlur = currentBlur; }

engine::Routine BlurManager::WaitForRace() {
    while (cc == nullptr) {
        if (engine::SceneObject* player = GetScene().FindWithTag("Player")) cc = player->GetComponent<ArcadeCar>();
        if (cc == nullptr) co_await engine::NextFrame();
    }
    while (!RaceLink::raceStarted) co_await engine::NextFrame();
    co_await engine::Wait(START_DELAY);
    co_await BlurLoop();
}

engine::Routine BlurManager::BlurLoop() {
    currentBlur = engine::RenderSettings::Current().radialBlur;
    while (RaceLink::raceStarted && cc != nullptr) {
        currentBlur = BlurForSpeed(cc->GetSpeed() * engine::Mathf::MsToKmh, min, max);
        co_await engine::Wait(SAMPLE_SECONDS);
    }
}

}  // namespace game
