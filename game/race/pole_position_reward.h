#pragma once
// The pole-position offer shown before a race: watch a rewarded video to start from the first grid
// slot. Closing the offer, with or without the video, launches the race (OnLoadLevel).

#include "engine/component.h"
#include "engine/event.h"
#include "engine/static_state.h"

namespace game {

class PolePositionReward : public engine::Component {
public:
    // The player starts the next race from the first grid slot (read by the race controller).
    static inline bool poleReward = false;
    // The offer is done: the screen that opened it launches the race.
    static inline engine::Event<> OnLoadLevel;
    static void NotifyLoadLevel() { OnLoadLevel.Raise(); }

    // Waiting for the video this offer asked for.
    bool active = false;

    // The video button.
    void ShowVideoReward();
    // A video was watched to the end (by any offer: only the waiting one grants).
    void GetReward();
    // The close button: hides the offer, which launches the race.
    void Close();

    void OnEnable() override;
    void OnDisable() override;

    static void Reset();
};

inline const engine::StaticState::Registrar polePositionRewardReset{"PolePositionReward", &PolePositionReward::Reset};

}  // namespace game
