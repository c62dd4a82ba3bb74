/*
 * Drives the offer through its object's active state: a granted reward and the close button both
 * hide the object, and OnDisable then raises OnLoadLevel, so both ways out launch the race alike.
 */
#include "game/race/pole_position_reward.h"

#include "engine/log.h"
#include "engine/scene_object.h"
#include "game/ads/adman.h"
#include "game/services/analytics_manager.h"

namespace game {

void PolePositionReward::OnEnable() {
    poleReward = false;
    Adman::OnGetReward.Add<&PolePositionReward::GetReward>(this);
}

void PolePositionReward::OnDisable() {
    Adman::OnGetReward.Remove<&PolePositionReward::GetReward>(this);
    NotifyLoadLevel();
}

void PolePositionReward::ShowVideoReward() {
    AnalyticsManager::SendEvent("VideoReward", "PolePosition", "", -1);
    if (Adman::instance == nullptr) {
        engine::Log::Warning("Pole position: no ad manager, so no video to watch");
        return;
    }
    active = true;
    Adman::instance->ShowRewardedAd();
}

void PolePositionReward::GetReward() {
    if (!active) return;
    active = false;
    // Set before the object is hidden, because hiding it launches the race that reads this flag.
    poleReward = true;
    Object().SetActive(false);
}

void PolePositionReward::Close() { Object().SetActive(false); }

void PolePositionReward::Reset() {
    poleReward = false;
    OnLoadLevel.Clear();
}

}  // namespace game
