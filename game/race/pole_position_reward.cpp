#include "game/race/pole_position_reward.h"

#include "engine/log.h"
#include "engine/scene_object.h"
#include "game/services/analytics_manager.h"

namespace game {

void PolePositionReward::OnEnable() {
    poleReward = false;
    OnRewardedVideoWatched.Add<&PolePositionReward::GetReward>(this);
}

void PolePositionReward::OnDisable() {
    OnRewardedVideoWatched.Remove<&PolePositionReward::GetReward>(this);
    NotifyLoadLevel();
}

void PolePositionReward::ShowVideoReward() {
    AnalyticsManager::SendEvent("VideoReward", "PolePosition", "", -1);
    active = true;
    if (!rewardedVideoRequest || !rewardedVideoRequest()) {
        engine::Log::Info("Pole position: no rewarded video is available");
        active = false;
    }
}

void PolePositionReward::GetReward() {
    if (!active) return;
    active = false;
    poleReward = true;
    Object().SetActive(false);
}

void PolePositionReward::Close() { Object().SetActive(false); }

void PolePositionReward::Reset() {
    poleReward = false;
    OnLoadLevel.Clear();
    rewardedVideoRequest = nullptr;
    OnRewardedVideoWatched.Clear();
}

}  // namespace game
