/*
 * Forwards banner, interstitial and rewarded requests straight to the advertising module rather
 * than through Adman, and listens to its notices to load the next advert. Start-up is a chain:
 * OnStart waits for the module, AntePreLoadAd starts PreLoad, and that settles the banner after a
 * delay. Watched videos also go out through Adman::CastGetReward.
 */
#include "game/ads/admob_manager.h"

#include "engine/scene_object.h"
#include "game/ads/adman.h"

namespace game {

using platform::AdNetwork;
using platform::Advertising;

namespace {

constexpr AdNetwork ADMOB = AdNetwork::AdMob;

}  // namespace

void AdmobManager::OnEnable() {
    Advertising::OnInterstitialAdCompleted.Add<&AdmobManager::HandleOnInterstitialClosed>(this);
    Advertising::OnRewardedAdSkipped.Add<&AdmobManager::HandleOnRewardedClosed>(this);
    Advertising::OnRewardedAdCompleted.Add<&AdmobManager::GetReward>(this);
}

void AdmobManager::OnDisable() {
    Advertising::OnInterstitialAdCompleted.Remove<&AdmobManager::HandleOnInterstitialClosed>(this);
    Advertising::OnRewardedAdSkipped.Remove<&AdmobManager::HandleOnRewardedClosed>(this);
    Advertising::OnRewardedAdCompleted.Remove<&AdmobManager::GetReward>(this);
}

void AdmobManager::OnStart() { StartRoutine(WaitForModule()); }

engine::Routine AdmobManager::WaitForModule() {
    while (platform::AdvertisingModule::instance == nullptr) co_await engine::EndOfFrame();
    // Checked once: if the module is disabled when first found, the banner step is skipped and not
    // retried.
    if (platform::AdvertisingModule::instance->IsActiveAndEnabled()) AntePreLoadAd();
}

void AdmobManager::AntePreLoadAd() { StartRoutine(PreLoad()); }

engine::Routine AdmobManager::PreLoad() {
    co_await engine::Wait(PRELOAD_DELAY_SECONDS);
    // Read after the delay, so the setting's value at that moment counts; with no ad manager the
    // banner is hidden.
    if (Adman::instance != nullptr && Adman::instance->autoShowBanner) {
        ShowBanner();
    } else {
        HideBanner();
    }
}

void AdmobManager::ShowBanner() { Advertising::ShowBannerAd(anchor, size, ADMOB); }

void AdmobManager::HideBanner() { Advertising::HideBannerAd(); }

void AdmobManager::DestroyBanner() { Advertising::DestroyBannerAd(); }

void AdmobManager::StartInterstitial() { LoadInterstitial(); }

void AdmobManager::LoadInterstitial() { Advertising::LoadInterstitialAd(ADMOB); }

bool AdmobManager::IsInterstitialReady() const { return Advertising::IsInterstitialAdReady(); }

void AdmobManager::ShowInterstitial() {
    if (IsInterstitialReady()) {
        Advertising::ShowInterstitialAd(ADMOB);
    } else {
        // A request with nothing ready turns into a load; the caller has to ask again to see the
        // advert.
        LoadInterstitial();
    }
}

void AdmobManager::StartRewarded() { LoadRewarded(); }

void AdmobManager::LoadRewarded() { Advertising::LoadRewardedAd(ADMOB); }

bool AdmobManager::IsRewardedVideoReady() const { return Advertising::IsRewardedAdReady(ADMOB); }

void AdmobManager::ShowRewarded() {
    if (IsRewardedVideoReady()) {
        Advertising::ShowRewardedAd(ADMOB);
    } else {
        LoadRewarded();
    }
}

// The module's notices name the network that served the advert; only AdMob's concern this adapter.
void AdmobManager::HandleOnInterstitialClosed(AdNetwork network, const std::string&) {
    if (network == ADMOB) LoadInterstitial();
}

void AdmobManager::HandleOnRewardedClosed(AdNetwork network, const std::string&) {
    // Skipped and completed videos arrive as separate notices, so this handler and GetReward each
    // ask for the next one.
    if (network == ADMOB) LoadRewarded();
}

void AdmobManager::GetReward(AdNetwork network, const std::string&) {
    if (network != ADMOB) return;
    // Offers are told before the next load is requested.
    Adman::CastGetReward();
    LoadRewarded();
}

}  // namespace game
