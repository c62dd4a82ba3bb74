/*
 * Connects the simulated networks, which load adverts, with the overlay, which runs them, and
 * turns the way an advert ends into events. Show asks the network for a loaded advert and gives
 * the overlay a callback, through which NotifyEnd raises one of three events. AdvertisingModule
 * calls Advance every frame to move the networks, the auto-loader and the overlay on, in that
 * order. The auto-loading override and the banner share one ModuleState; the banner is only
 * recorded here as data to draw.
 */
#include "platform/ads/advertising.h"

#include <optional>

#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "platform/ads/advert_overlay.h"
#include "platform/ads/simulated_networks.h"

namespace platform {

namespace {

struct ModuleState {
    std::optional<AutoAdLoadingMode> autoLoading;  // the configured mode until set
    BannerModel banner;
};

ModuleState& State() {
    static ModuleState state;
    return state;
}

// An interstitial raises its completed event whatever the outcome; only rewarded videos are split
// into completed and skipped.
void NotifyEnd(AdKind kind, AdNetwork network, const std::string& placement, AdvertOutcome outcome) {
    if (kind == AdKind::Interstitial) {
        Advertising::OnInterstitialAdCompleted.Raise(network, placement);
    } else if (outcome == AdvertOutcome::Completed) {
        Advertising::OnRewardedAdCompleted.Raise(network, placement);
    } else {
        Advertising::OnRewardedAdSkipped.Raise(network, placement);
    }
}

void Show(AdKind kind, AdNetwork network, std::string_view placement) {
    // Tested before Take, so a show refused for this reason leaves the network's loaded adverts
    // untouched.
    if (AdvertOverlay::IsOpen()) {
        engine::Log::Warning("An advert is already on screen; {} {} not shown", NetworkName(network),
                             placement);
        return;
    }
    if (!SimulatedNetworks::Take(network, kind, placement)) {
        engine::Log::Info("{}: nothing loaded for placement {}; not shown", NetworkName(network), placement);
        return;
    }
    const AdNetworkSettings& settings = SimulatedNetworks::Settings();
    float seconds = kind == AdKind::Rewarded ? settings.rewardedSeconds : settings.interstitialSeconds;
    // The callback runs when the advert ends, perhaps long after this call, so it holds its own
    // string: the caller's view may be gone by then.
    AdvertOverlay::Open(kind, network, placement, seconds,
                        [kind, network, name = std::string(placement)](AdvertOutcome outcome) {
                            NotifyEnd(kind, network, name, outcome);
                        });
}

// Covers both kinds on the default network only. Advance comes here every frame while auto-loading
// is on, so WantsAutoLoad decides when a request is really made.
void AutoLoad(std::string_view placement) {
    for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded})
        if (SimulatedNetworks::WantsAutoLoad(Advertising::DEFAULT_NETWORK, kind, placement))
            SimulatedNetworks::Load(Advertising::DEFAULT_NETWORK, kind, placement);
}

// The mode is read on each pass, so a change takes effect at the next Advance without restarting
// anything.
void AutoLoadAll() {
    switch (Advertising::GetAutoAdLoadingMode()) {
        case AutoAdLoadingMode::None:
            return;
        case AutoAdLoadingMode::LoadDefaultAds:
            AutoLoad(Advertising::DEFAULT_PLACEMENT);
            return;
        case AutoAdLoadingMode::LoadAllDefinedPlacements:
            // Goes by the configured list alone: an empty list loads nothing, and the default
            // placement is loaded only if listed.
            for (const std::string& placement : SimulatedNetworks::Settings().placements) AutoLoad(placement);
            return;
    }
}

}  // namespace

AutoAdLoadingMode Advertising::GetAutoAdLoadingMode() {
    // A mode that was set wins over the configured one, even None, which turns auto-loading off
    // until another is set or Reset drops the override.
    return State().autoLoading.value_or(SimulatedNetworks::Settings().autoLoading);
}

void Advertising::SetAutoAdLoadingMode(AutoAdLoadingMode mode) { State().autoLoading = mode; }

bool Advertising::IsInterstitialAdReady(AdNetwork network, std::string_view placement) {
    return SimulatedNetworks::IsReady(network, AdKind::Interstitial, placement);
}

void Advertising::LoadInterstitialAd(AdNetwork network, std::string_view placement) {
    SimulatedNetworks::Load(network, AdKind::Interstitial, placement);
}

void Advertising::ShowInterstitialAd(AdNetwork network, std::string_view placement) {
    Show(AdKind::Interstitial, network, placement);
}

bool Advertising::IsRewardedAdReady(AdNetwork network, std::string_view placement) {
    return SimulatedNetworks::IsReady(network, AdKind::Rewarded, placement);
}

void Advertising::LoadRewardedAd(AdNetwork network, std::string_view placement) {
    SimulatedNetworks::Load(network, AdKind::Rewarded, placement);
}

void Advertising::ShowRewardedAd(AdNetwork network, std::string_view placement) {
    Show(AdKind::Rewarded, network, placement);
}

void Advertising::ShowBannerAd(BannerPosition position, BannerSize size, AdNetwork network) {
    // Replaces the whole record, so showing again while a banner is up changes its network,
    // position and size at once.
    State().banner = BannerModel{true, network, position, size};
}

// Keeps network, position and size, whereas DestroyBannerAd puts them back to their defaults.
void Advertising::HideBannerAd() { State().banner.shown = false; }

void Advertising::DestroyBannerAd() { State().banner = BannerModel{}; }

const BannerModel& Advertising::Banner() { return State().banner; }

void Advertising::Advance(float seconds) {
    // The networks go first, so the auto-loader sees the answers that arrived in this frame. The
    // overlay goes last, so an advert ending here is followed by an auto-load pass only in the
    // next Advance.
    SimulatedNetworks::Advance(seconds);
    AutoLoadAll();
    AdvertOverlay::Advance(seconds);
}

void Advertising::Reset() {
    State() = ModuleState{};
    OnRewardedAdCompleted.Clear();
    OnRewardedAdSkipped.Clear();
    OnInterstitialAdCompleted.Clear();
}

void AdvertisingModule::OnCreate() { instance = this; }

// Keeps the object through scene changes; otherwise the networks and overlay would stop getting
// time once the boot scene is unloaded.
void AdvertisingModule::OnStart() { engine::SceneManager::DontDestroyOnLoad(Object()); }

void AdvertisingModule::OnFrame() { Advertising::Advance(engine::Time::UnscaledDeltaTime()); }

void AdvertisingModule::OnDestroy() {
    // A newer module may have taken over `instance` in its OnCreate, and destroying the older one
    // must not clear it.
    if (instance == this) instance = nullptr;
}

}  // namespace platform
