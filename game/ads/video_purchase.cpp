/*
 * Turns rewarded videos into progress for one id. ShowVideo reaches every enabled instance; the
 * one whose id matches marks itself active and requests a video. The reward event carries no id,
 * so `active` is what ties it to the instance that asked, which then saves a count one higher.
 */
#include "game/ads/video_purchase.h"

#include "engine/ui/text.h"
#include "game/ads/adman.h"
#include "game/ads/rewarded_video.h"
#include "game/progression/serialization_manager.h"
#include "game/services/analytics_manager.h"

namespace game {

void VideoPurchase::OnEnable() {
    Adman::OnGetReward.Add<&VideoPurchase::GetReward>(this);
    ShowVideo.Add(this, [this](const std::string& _id) { ShowVideoReward(_id); });
    SetSkin();
}

void VideoPurchase::OnDisable() {
    Adman::OnGetReward.Remove<&VideoPurchase::GetReward>(this);
    ShowVideo.Remove(this);
}

int VideoPurchase::GetCurrentAds() const { return SerializationManager::ReadFileInt(CountKey(), 0); }

// Saves before raising, so a listener reading the count sees the new value. With maxAmount 3 and 2
// saved, a reward stores 3, raises completion and leaves 0 on the label.
void VideoPurchase::SetCurrentAds(int value) {
    SerializationManager::SaveFile(CountKey(), value);
    if (value >= maxAmount) OnCompletePurchase.Raise(id);
    SetSkin();
}

void VideoPurchase::ShowVideoReward(const std::string& _id) {
    if (_id == id) ShowVideoReward();
}

void VideoPurchase::ShowVideoReward() {
    AnalyticsManager::SendEvent("VideoPurchase", id);
    active = true;
    RewardedVideo::Request("VideoPurchase");
}

void VideoPurchase::GetReward() {
    if (!active) return;
    active = false;
    SetCurrentAds(GetCurrentAds() + 1);
}

void VideoPurchase::SetSkin(engine::Text& label) {
    priceLabel = &label;
    label.text = std::to_string(VideosLeft()) + " Ads";
}

void VideoPurchase::SetSkin() {
    if (priceLabel != nullptr) priceLabel->text = std::to_string(VideosLeft());
}

void VideoPurchase::Reset() {
    OnCompletePurchase.Clear();
    ShowVideo.Clear();
}

}  // namespace game
