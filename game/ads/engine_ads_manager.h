#pragma once
// Drives the game engine's own ad service: a simple (skippable) advert on the default placement and a
// rewarded video on "rewardedVideo", which reports a video watched to the end into Adman::CastGetReward.
// The service's game id is a setting; left empty it takes the one in the ad network settings.

#include <string>

#include "engine/component.h"
#include "platform/ads/engine_ad_service.h"

namespace game {

class EngineAdsManager : public engine::Component {
public:
    static constexpr const char* REWARDED_PLACEMENT = "rewardedVideo";

    std::string gameId;
    bool testMode = false;

    void Initialize();
    bool IsInterstitialReady() const;
    bool IsRewardedReady() const;
    void ShowSimpleAd();
    void ShowRewardedAd();
    // Static: the advert may outlive the screen that asked for it.
    static void HandleShowResult(platform::ShowResult result);

    void OnCreate() override;

private:
    void EnsureInitialized();
};

}  // namespace game
