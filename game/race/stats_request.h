#pragma once
// The request to the car statistics to fetch the selected car's values again (the one-race boosts
// included), raised by the results screen. Whoever shows the statistics answers it while enabled.

#include "engine/event.h"
#include "engine/static_state.h"

namespace game {

class StatsRequest {
public:
    StatsRequest() = delete;

    static inline engine::Event<> SetStats;
    static void CallSetStats() { SetStats.Raise(); }
};

inline const engine::StaticState::Registrar statsRequestReset("StatsRequest",
                                                              [] { StatsRequest::SetStats.Clear(); });

}  // namespace game
