#pragma once
// The quick-race button: opens the pole-position offer; when the offer is done it shows the loading
// overlay and, half a second later, launches the next quick race and loads its scene. No gas is spent.

#include "engine/component.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

namespace game {

class QuickRaceSetter : public engine::Component {
public:
    static inline constexpr float LOAD_DELAY = 0.5f;

    engine::Button* button = nullptr;
    engine::SceneObject* poleRewardPanel = nullptr;
    engine::SceneObject* loading = nullptr;
    // Off while someone else launches this button's race (the tutorial's first race, which has no offer).
    bool poleOffer = true;

    void OpenPoleReward();
    // The race from the normal grid slot, straight away.
    void LaunchWithoutOffer();
    void ShowLoadingAndLoadLevel();
    void QuickRace();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace game
