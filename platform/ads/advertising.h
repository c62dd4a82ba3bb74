#pragma once
// The advertising module of the mobile services package: a banner, interstitials and rewarded videos
// from the simulated networks, their readiness and loading, and the auto-loading mode. Showing an advert
// opens the advert overlay; when it ends the module raises its notice, naming the network and placement.
// The player's data-privacy answer lives in Consent.
//
// AdvertisingModule is the module's component in the boot scene: it passes real time to the networks
// and the overlay every frame, so adverts run on while a race is paused.

#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/static_state.h"
#include "platform/ads/ad_network_settings.h"
#include "platform/ads/ad_types.h"

namespace platform {

enum class BannerPosition { Top = 0, Bottom = 1 };
enum class BannerSize { SmartBanner = 0, Banner = 1, LargeBanner = 2, MediumRectangle = 3 };

// What the front end draws for the banner.
struct BannerModel {
    bool shown = false;
    AdNetwork network = AdNetwork::AdMob;
    BannerPosition position = BannerPosition::Bottom;
    BannerSize size = BannerSize::SmartBanner;
};

class Advertising {
public:
    Advertising() = delete;

    static constexpr AdNetwork DEFAULT_NETWORK = AdNetwork::AdMob;
    static constexpr std::string_view DEFAULT_PLACEMENT = AdNetworkSettings::DEFAULT_PLACEMENT;

    static AutoAdLoadingMode GetAutoAdLoadingMode();
    static void SetAutoAdLoadingMode(AutoAdLoadingMode mode);

    static bool IsInterstitialAdReady(AdNetwork network = DEFAULT_NETWORK,
                                      std::string_view placement = DEFAULT_PLACEMENT);
    static void LoadInterstitialAd(AdNetwork network = DEFAULT_NETWORK,
                                   std::string_view placement = DEFAULT_PLACEMENT);
    // Logged and ignored when none is ready or another advert is on screen.
    static void ShowInterstitialAd(AdNetwork network = DEFAULT_NETWORK,
                                   std::string_view placement = DEFAULT_PLACEMENT);

    static bool IsRewardedAdReady(AdNetwork network = DEFAULT_NETWORK,
                                  std::string_view placement = DEFAULT_PLACEMENT);
    static void LoadRewardedAd(AdNetwork network = DEFAULT_NETWORK,
                               std::string_view placement = DEFAULT_PLACEMENT);
    static void ShowRewardedAd(AdNetwork network = DEFAULT_NETWORK,
                               std::string_view placement = DEFAULT_PLACEMENT);

    static void ShowBannerAd(BannerPosition position, BannerSize size = BannerSize::SmartBanner,
                             AdNetwork network = DEFAULT_NETWORK);
    static void HideBannerAd();
    static void DestroyBannerAd();
    static const BannerModel& Banner();

    // Time passing: loads answer, the auto-loader asks, the overlay counts down.
    static void Advance(float seconds);

    // Network and placement of the advert.
    static inline engine::Event<AdNetwork, const std::string&> OnRewardedAdCompleted;
    static inline engine::Event<AdNetwork, const std::string&> OnRewardedAdSkipped;
    static inline engine::Event<AdNetwork, const std::string&> OnInterstitialAdCompleted;

    // No banner, no subscribers, the networks' auto-loading mode; the networks and the overlay are hubs of
    // their own, reset with the rest of the static state.
    static void Reset();
};

class AdvertisingModule : public engine::Component {
public:
    // The module's live component, or nullptr while the boot scene has none.
    static inline AdvertisingModule* instance = nullptr;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    static void Reset() { instance = nullptr; }
};

inline const engine::StaticState::Registrar advertisingReset{"Advertising", &Advertising::Reset};
inline const engine::StaticState::Registrar advertisingModuleReset{"AdvertisingModule",
                                                                   &AdvertisingModule::Reset};

}  // namespace platform
