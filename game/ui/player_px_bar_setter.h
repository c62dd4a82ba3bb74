#pragma once
// The experience bar. Each change starts a fill animation towards experience / next level's need:
// up over 2 s; after a level-up (the bar must go down) first to full in 1 s, then from empty in 1 s.
// An earlier animation is not stopped: the latest one started writes last each frame.

#include "engine/component.h"
#include "engine/routine.h"

namespace engine {
class Image;
}

namespace game {

class PlayerPxBarSetter : public engine::Component {
public:
    static inline constexpr float RISE_SECONDS = 2.0f;
    static inline constexpr float WRAP_STEP_SECONDS = 1.0f;

    engine::Image* myImg = nullptr;

    // The fill the bar is heading for.
    static float TargetFill();
    void SetValue();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Fill();
    engine::Routine Blend(float from, float to, float seconds);
};

}  // namespace game
