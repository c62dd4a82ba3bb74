/*
 * Pays extra coins or experience for watched videos, at most two per offer. A click marks the
 * offer active and asks the ad manager for a video; the reward event then reaches GetVideoReward,
 * which counts the video, pays and redraws through SetSkin. Each enabled offer hears the same
 * event, so the active flag decides which one is paid.
 */
#include "game/race/duplicate_reward_setter.h"

#include <string>

#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ads/adman.h"
#include "game/progression/gui_manager.h"
#include "game/race/per_session_vars.h"
#include "game/race/race_reward.h"
#include "game/services/analytics_manager.h"

namespace game {
namespace {

// Green once a video has been watched: the next one pays double.
constexpr engine::Color DOUBLED_COLOR{0.26f, 0.85f, 0.47f, 1.0f};

const char* TypeName(DuplicateRewardSetter::rewardTypes type) {
    return type == DuplicateRewardSetter::rewardTypes::px ? "px" : "coins";
}

}  // namespace

void DuplicateRewardSetter::OnEnable() {
    if (button != nullptr) button->OnClick.Add<&DuplicateRewardSetter::ButtonVideoReward>(this);
    Adman::OnGetReward.Add<&DuplicateRewardSetter::GetVideoReward>(this);
    SetSkin();
}

void DuplicateRewardSetter::OnDisable() {
    if (button != nullptr) button->OnClick.Remove<&DuplicateRewardSetter::ButtonVideoReward>(this);
    Adman::OnGetReward.Remove<&DuplicateRewardSetter::GetVideoReward>(this);
}

int DuplicateRewardSetter::BaseAmount() const {
    return rewardType == rewardTypes::coins ? PerSessionVars::duplicateCoins : PerSessionVars::duplicateExp;
}

void DuplicateRewardSetter::SetSkin() {
    const int earned = BaseAmount();
    // Written before the early return below, so the total after the second video is still shown
    // when the offer hides itself.
    if (earnedAmount != nullptr)
        earnedAmount->text = "+ " + std::to_string(RaceRewards::PaidAfter(earned, amountOfVideos));
    // Nothing earned is nothing to double.
    if (amountOfVideos >= 2 || earned <= 0) {
        Object().SetActive(false);
        return;
    }
    if (currentAmount == nullptr) return;
    // The offer shows the video still to come: with none watched it asks for the amount of video
    // 1. GetVideoReward raises the count before paying, so it pays by that same number.
    currentAmount->text = "+ " + std::to_string(RaceRewards::VideoAdds(earned, amountOfVideos + 1));
    currentAmount->color = amountOfVideos == 0 ? engine::Color::White() : DOUBLED_COLOR;
}

void DuplicateRewardSetter::ButtonVideoReward() {
    AnalyticsManager::SendEvent("VideoReward", "Duplicate Reward", TypeName(rewardType), amountOfVideos + 1);
    if (Adman::instance == nullptr) {
        engine::Log::Warning("Doubling offer: no ad manager, so no video to watch");
        return;
    }
    // Set before the ad is shown, so a reward raised during the call itself is still taken as this
    // offer's.
    active = true;
    Adman::instance->ShowRewardedAd();
}

void DuplicateRewardSetter::GetVideoReward() {
    if (!active) return;
    // Cleared at once, so one click pays at most once even if the event is raised again.
    active = false;
    ++amountOfVideos;
    const int amount = RaceRewards::VideoAdds(BaseAmount(), amountOfVideos);
    if (rewardType == rewardTypes::px) {
        GuiManager::SetPlayerPx(GuiManager::GetPlayerPx() + amount);
    } else {
        GuiManager::SetCoins(GuiManager::GetCoins() + amount);
    }
    // Whichever offer gets its second video last finds the other already at two and leaves for the
    // menu.
    if (neighbour != nullptr && amountOfVideos > 1 && neighbour->amountOfVideos > 1)
        engine::SceneManager::LoadScene(MENU_SCENE);
    SetSkin();
}

}  // namespace game
