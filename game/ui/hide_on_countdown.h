#pragma once
// Takes its object off the screen when the race's countdown begins: for what is offered only on the
// starting grid (the power boost).

#include "engine/component.h"

namespace game {

class HideOnCountdown : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CountdownStep(int step);
};

}  // namespace game
