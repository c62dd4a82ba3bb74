/*
 * Runs an ad service on top of the simulated networks: start-up requests an advert for each
 * configured placement, a show takes the loaded one and opens the overlay, and the overlay's
 * callback requests the next before passing on the result. The state held here is just the two
 * start-up flags; what is loaded lives in SimulatedNetworks, so its clock must advance before a
 * placement becomes ready.
 */
#include "platform/ads/engine_ad_service.h"

#include <string>

#include "engine/log.h"
#include "platform/ads/advert_overlay.h"
#include "platform/ads/simulated_networks.h"

namespace platform {

namespace {

struct ServiceState {
    bool initialized = false;
    bool testMode = false;
};

ServiceState& State() {
    static ServiceState state;
    return state;
}

// For an empty name the view refers to text held by the settings, so it must not be kept past a
// change of settings.
std::string_view Resolve(std::string_view placement) {
    return placement.empty() ? std::string_view(SimulatedNetworks::Settings().engineAdsInterstitialPlacement)
                             : placement;
}

// A placement the settings do not report as rewarded counts as an interstitial. The kind is part
// of the slot's key, so loading, checking and taking must all derive it here.
AdKind KindOf(std::string_view placement) {
    return SimulatedNetworks::Settings().IsEngineAdsRewarded(placement) ? AdKind::Rewarded
                                                                        : AdKind::Interstitial;
}

// The service loads each placement again as soon as it has been shown.
void Load(std::string_view placement) {
    SimulatedNetworks::Load(AdNetwork::EngineAds, KindOf(placement), placement);
}

void LoadEveryPlacement() {
    const AdNetworkSettings& settings = SimulatedNetworks::Settings();
    Load(settings.engineAdsInterstitialPlacement);
    for (const std::string& placement : settings.engineAdsRewardedPlacements) Load(placement);
}

ShowResult ResultOf(AdKind kind, AdvertOutcome outcome) {
    // However an interstitial ends, the service reports it finished; only a rewarded video can be skipped.
    if (kind == AdKind::Interstitial) return ShowResult::Finished;
    return outcome == AdvertOutcome::Completed ? ShowResult::Finished : ShowResult::Skipped;
}

}  // namespace

void EngineAdService::Initialize(std::string_view gameId, bool testMode) {
    if (gameId.empty()) {
        engine::Log::Error("Engine ad service: no game id; not initialised");
        return;
    }
    State() = ServiceState{true, testMode};
    engine::Log::Info("Engine ad service initialised for game {}{}", gameId, testMode ? " (test mode)" : "");
    LoadEveryPlacement();
}

bool EngineAdService::IsInitialized() { return State().initialized; }

bool EngineAdService::IsTestMode() { return State().testMode; }

bool EngineAdService::IsReady(std::string_view placement) {
    placement = Resolve(placement);
    return IsInitialized() && SimulatedNetworks::IsReady(AdNetwork::EngineAds, KindOf(placement), placement);
}

void EngineAdService::Show(std::string_view placement, std::function<void(ShowResult)> onResult) {
    placement = Resolve(placement);
    AdKind kind = KindOf(placement);
    // Take comes last because it empties the slot: with another advert on screen the loaded one is
    // left for later.
    bool taken = IsInitialized() && !AdvertOverlay::IsOpen() &&
                 SimulatedNetworks::Take(AdNetwork::EngineAds, kind, placement);
    if (!taken) {
        // A placement left empty by an unfilled request is asked for again.
        if (IsInitialized()) Load(placement);
        if (onResult) onResult(ShowResult::Failed);
        return;
    }
    const AdNetworkSettings& settings = SimulatedNetworks::Settings();
    float seconds = kind == AdKind::Rewarded ? settings.rewardedSeconds : settings.interstitialSeconds;
    // The name is copied into the callback because the view may not outlive this call.
    AdvertOverlay::Open(
        kind, AdNetwork::EngineAds, placement, seconds,
        [kind, name = std::string(placement), onResult = std::move(onResult)](AdvertOutcome o) {
            // Take emptied the slot, so this starts a new fill. It runs before onResult, so the
            // request is already on its way if the caller checks the placement from there.
            Load(name);
            if (onResult) onResult(ResultOf(kind, o));
        });
}

void EngineAdService::Reset() { State() = ServiceState{}; }

}  // namespace platform
