#pragma once
// Asks the ad manager for an interstitial each time its screen opens (the gate may still refuse it).

#include "engine/component.h"

namespace game {

class OnEnableShowAd : public engine::Component {
public:
    void OnEnable() override;
};

}  // namespace game
