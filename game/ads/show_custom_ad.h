#pragma once
// Asks the ad manager for an interstitial when the button on its own object is pressed (the gate may
// still refuse it).

#include "engine/component.h"

namespace engine {
class Button;
}

namespace game {

class ShowCustomAd : public engine::Component {
public:
    engine::Button* thisBtn = nullptr;

    void ShowAd();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
