#pragma once
// Keeps adverts off the screen while the player is racing: from the first step of the countdown until
// the race is over for the player (finished, with the results up, or knocked out), and whenever the race
// scene closes.

#include "engine/component.h"
#include "game/race/race_types.h"

namespace game {

struct RaceResult;

class RaceAdvertHold : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CountdownStep(int step);
    void PlayerFinished(const RaceResult& result);
    void RaceStateChanged(RaceState state);
};

}  // namespace game
