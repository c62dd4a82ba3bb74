#pragma once
// Drives AdMob through the advertising module: the banner, interstitials and rewarded videos of the
// AdMob network, reloaded as soon as one has been shown. A rewarded video watched to the end is reported
// into Adman::CastGetReward (beside the ad manager's own relay, so one video raises OnGetReward twice;
// the offers' one-shot flag makes it grant once). Two seconds after the module is up it shows or hides
// the banner as the ad manager's `autoShowBanner` says.

#include <string>

#include "engine/component.h"
#include "platform/ads/ad_types.h"
#include "platform/ads/advertising.h"

namespace game {

class AdmobManager : public engine::Component {
public:
    platform::BannerSize size = platform::BannerSize::SmartBanner;
    platform::BannerPosition anchor = platform::BannerPosition::Bottom;

    static constexpr float PRELOAD_DELAY_SECONDS = 2.0f;

    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    void StartInterstitial();
    void LoadInterstitial();
    bool IsInterstitialReady() const;
    void ShowInterstitial();
    void StartRewarded();
    void LoadRewarded();
    bool IsRewardedVideoReady() const;
    void ShowRewarded();
    void AntePreLoadAd();

    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    engine::Routine WaitForModule();
    engine::Routine PreLoad();

    void HandleOnInterstitialClosed(platform::AdNetwork network, const std::string& placement);
    void HandleOnRewardedClosed(platform::AdNetwork network, const std::string& placement);
    void GetReward(platform::AdNetwork network, const std::string& placement);
};

}  // namespace game
