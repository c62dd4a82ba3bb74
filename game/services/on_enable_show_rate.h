#pragma once
// Decides when the rate-me panel is offered: half a second after each enabling (each time the menu
// opens), once `waitTimes` enablings have gone by since the last offer. The count is shared by every
// instance and restarts with each run of the game, so with waitTimes = 1 the panel is offered on every
// return to the menu but not on the first menu after start-up. A new player's first races neither offer
// nor count: the question is for someone who has had time to like the game.

#include "engine/component.h"
#include "engine/routine.h"
#include "engine/static_state.h"

namespace game {

class OnEnableShowRate : public engine::Component {
public:
    static constexpr float OFFER_DELAY_SECONDS = 0.5f;

    int waitTimes = 1;
    static inline int count = 0;

    void OnEnable() override;

    static void Reset() { count = 0; }

private:
    engine::Routine OfferLater();
};

inline const engine::StaticState::Registrar onEnableShowRateReset{"OnEnableShowRate",
                                                                  &OnEnableShowRate::Reset};

}  // namespace game
