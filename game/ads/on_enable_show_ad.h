#pragma once
// Asks the ad manager for an interstitial each time its screen opens (the gate may still refuse it).
// A new player's first races end without one: an advert before the game has won them over is the
// surest way to lose them.

#include "engine/component.h"

namespace game {

class OnEnableShowAd : public engine::Component {
public:
    void OnEnable() override;
};

}  // namespace game
