#pragma once
// The coins pop-up's offer: coins for a watched rewarded video; the pop-up closes once they are paid.

#include "engine/component.h"

namespace game {

class MoreCoins : public engine::Component {
public:
    int coinsRewards = 200;
    bool active = false;

    void ButtonVideoReward();
    void GetVideoReward();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
