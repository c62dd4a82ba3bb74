/*
 * A video press arms the offer and requests a video; the reward event then adds the coins and
 * closes the pop-up. Other offers hear the same event, so an unarmed one ignores it.
 */
#include "game/ads/more_coins.h"

#include "engine/scene_object.h"
#include "game/ads/adman.h"
#include "game/ads/rewarded_video.h"
#include "game/progression/gui_manager.h"
#include "game/services/analytics_manager.h"

namespace game {

void MoreCoins::OnEnable() { Adman::OnGetReward.Add<&MoreCoins::GetVideoReward>(this); }
void MoreCoins::OnDisable() { Adman::OnGetReward.Remove<&MoreCoins::GetVideoReward>(this); }

void MoreCoins::ButtonVideoReward() {
    AnalyticsManager::SendEvent("VideoReward", "More Coins");
    active = true;
    RewardedVideo::Request("More coins");
}

void MoreCoins::GetVideoReward() {
    if (!active) return;
    // Cleared before paying, so one request pays once.
    active = false;
    GuiManager::SetCoins(GuiManager::GetCoins() + coinsRewards);
    Object().SetActive(false);
}

}  // namespace game
