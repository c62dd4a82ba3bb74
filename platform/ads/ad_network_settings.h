#pragma once
// How the simulated ad networks behave, read from the resource "Ads/AdNetwork": how long a request takes
// to fill, whether the networks fill at all (false plays an offline phone), how long each kind of advert
// runs, the module's auto-loading mode, the placements it defines and the networks' own identifiers.
// A missing or damaged file, or a bad field, is logged and leaves the default.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Whether the module loads adverts by itself: never, its default placements, or every defined one.
enum class AutoAdLoadingMode { None = 0, LoadDefaultAds = 1, LoadAllDefinedPlacements = 2 };

struct AdNetworkSettings {
    static constexpr const char* RESOURCE = "Ads/AdNetwork";
    static constexpr const char* DEFAULT_PLACEMENT = "Default";

    float fillDelaySeconds = 1.0f;
    bool fill = true;
    float interstitialSeconds = 5.0f;
    float rewardedSeconds = 15.0f;
    AutoAdLoadingMode autoLoading = AutoAdLoadingMode::None;
    std::vector<std::string> placements{DEFAULT_PLACEMENT};

    std::string admobAppId;
    std::string admobBannerUnitId;
    std::string admobInterstitialUnitId;
    std::string admobRewardedUnitId;

    std::string engineAdsGameId;
    std::string engineAdsInterstitialPlacement = "video";
    std::vector<std::string> engineAdsRewardedPlacements{"rewardedVideo"};

    // The packaged settings, or the defaults when the resource is missing or broken.
    static AdNetworkSettings Load();
    // Each field that is missing keeps its default; one of the wrong type is logged and keeps it too.
    static AdNetworkSettings FromJson(const nlohmann::json& document, std::string_view origin);

    bool IsEngineAdsRewarded(std::string_view placement) const;
};

}  // namespace platform
