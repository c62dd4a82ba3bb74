/*
 * A video press arms the offer, and the reward event is acted on only while it is armed, since
 * other offers hear it too.
 */
#include "game/ads/more_gas.h"

#include "engine/scene_object.h"
#include "game/ads/adman.h"
#include "game/ads/rewarded_video.h"
#include "game/progression/gui_manager.h"
#include "game/services/analytics_manager.h"

namespace game {

void MoreGas::OnEnable() { Adman::OnGetReward.Add<&MoreGas::GetVideoReward>(this); }
void MoreGas::OnDisable() { Adman::OnGetReward.Remove<&MoreGas::GetVideoReward>(this); }

void MoreGas::ButtonVideoReward() {
    AnalyticsManager::SendEvent("VideoReward", "More Gas");
    active = true;
    RewardedVideo::Request("More gas");
}

void MoreGas::GetVideoReward() {
    if (!active) return;
    active = false;
    // Set rather than added to, so the tank ends at the maximum whatever it held before.
    GuiManager::SetGasAmount(GuiManager::maxGasAmount);
    Object().SetActive(false);
}

}  // namespace game
