#pragma once
// Speed blur: once the race has started, twice a second it sets the radial blur from the player's speed
// (none up to 150 km/h, then 0.04 more per further 150 km/h, within [min, max]) and applies it every
// frame. The blur is the scene's RenderSettings::radialBlur, which the renderer draws.

#include "engine/component.h"
#include "engine/event.h"
#include "engine/routine.h"
#include "engine/static_state.h"

namespace game {

class ArcadeCar;

class BlurManager : public engine::Component {
public:
    float min = 0.0f;
    float max = 0.015f;
    float speed = 1.0f;

    ArcadeCar* cc = nullptr;
    float currentBlur = 0.0f;

    static inline engine::Event<> OnBlur;
    static inline engine::Event<> OffBlur;

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    // The blur for a speed in km/h.
    static float BlurForSpeed(float kmh, float min, float max);

private:
    engine::Routine WaitForRace();
    engine::Routine BlurLoop();
};

inline const engine::StaticState::Registrar blurManagerReset("BlurManager", [] {
    BlurManager::OnBlur.Clear();
    BlurManager::OffBlur.Clear();
});

}  // namespace game
