/*
 * Works out race pay as plain arithmetic, with no state of its own: by place, by stage stars, and
 * with doubling videos added.
 */
#include "game/race/race_reward.h"

#include <algorithm>

#include "game/progression/gui_manager.h"
#include "game/progression/stage_info.h"

namespace game::RaceRewards {

namespace {
// The place that still earns one step of the quick-race pay.
constexpr int LAST_PAID_PLACE = 8;
}  // namespace

RaceReward QuickRace(int pos) {
    const int steps = std::max(0, LAST_PAID_PLACE + 1 - pos);
    return {steps * GuiManager::quickRaceCoins, steps * GuiManager::quickRacePx};
}

RaceReward Stage(const StageInfo& stage, int stars) {
    if (!StageInfo::Pays(stars)) return {};
    return {stage.coinsReward, stage.pxReward};
}

int VideoAdds(int earned, int video) { return earned * video; }

int PaidAfter(int earned, int videos) {
    // With 100 earned, the first video adds 100 and the second 200, so two videos bring the total
    // to 400.
    int paid = earned;
    for (int video = 1; video <= videos; ++video) paid += VideoAdds(earned, video);
    return paid;
}

}  // namespace game::RaceRewards
