#pragma once
// Developer tool: when `hack` is set, adds the amounts to the wallet and the experience, points the next
// quick race at `forceTrackNumber`, and clears itself (the amounts go back to 0, the track stays).

#include "engine/component.h"

namespace game {

class HackTool : public engine::Component {
public:
    bool hack = false;
    int coins = 0;
    int hardCoins = 0;
    int pxPoints = 0;
    int forceTrackNumber = 0;

    void OnFrame() override;
    void Apply();
};

}  // namespace game
