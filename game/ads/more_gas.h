#pragma once
// The gas pop-up's offer: a watched rewarded video fills the tank to the maximum; the pop-up then closes.

#include "engine/component.h"

namespace game {

class MoreGas : public engine::Component {
public:
    bool active = false;

    void ButtonVideoReward();
    void GetVideoReward();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
