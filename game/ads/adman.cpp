/*
 * Two independent timelines begin in OnStart: a timer that opens the interstitial gate, and a
 * routine that settles consent and ends in ConsentCompleted, either directly or through the
 * consent screen's Done button. Requests to show an advert then check advertsHeld_, and
 * interstitials also check the interval flag, before reaching Advertising. Results travel back
 * through the Throw handlers, which pass them to analytics and to static events. The hold and the
 * banner memory are static, so they can be set without an instance and outlive one.
 */
#include "game/ads/adman.h"

#include "engine/log.h"
#include "engine/scene_manager.h"
#include "game/ads/ads_consent_manager.h"
#include "game/localisation/sentences_reader.h"
#include "game/services/analytics_manager.h"
#include "platform/ads/advertising.h"
#include "platform/ads/consent.h"

namespace game {

using platform::Advertising;

namespace {

constexpr const char* CATEGORY = "Adman";

// Mode None leaves loading to the game, so the methods below request adverts themselves when this
// is true.
bool AutoLoadingOff() { return Advertising::GetAutoAdLoadingMode() == platform::AutoAdLoadingMode::None; }

void Relay(const char* action, platform::AdNetwork network, const engine::Event<>& event) {
    AnalyticsManager::SendEvent(CATEGORY, action, platform::NetworkName(network));
    event.Raise();
}

}  // namespace

void Adman::OnCreate() { instance = this; }

void Adman::OnEnable() {
    Advertising::OnRewardedAdCompleted.Add<&Adman::ThrowGetReward>(this);
    Advertising::OnRewardedAdSkipped.Add<&Adman::ThrowRewardedAdSkipped>(this);
    Advertising::OnInterstitialAdCompleted.Add<&Adman::ThrowInterstitialAdCompleted>(this);
}

void Adman::OnStart() {
    // ConsentCompleted may load another scene; this object must survive that with its timers and
    // subscriptions.
    engine::SceneManager::DontDestroyOnLoad(Object());
    Invoke([this] { WaitForNextInterstitial(); }, interstitialsTime);
    StartRoutine(WaitVondrelConsentManager());
}

void Adman::OnDisable() {
    Advertising::OnRewardedAdCompleted.Remove<&Adman::ThrowGetReward>(this);
    Advertising::OnRewardedAdSkipped.Remove<&Adman::ThrowRewardedAdSkipped>(this);
    Advertising::OnInterstitialAdCompleted.Remove<&Adman::ThrowInterstitialAdCompleted>(this);
}

void Adman::OnDestroy() {
    // A newer instance may have taken the pointer in OnCreate; destroying an older one must leave
    // it alone.
    if (instance == this) instance = nullptr;
}

engine::Routine Adman::WaitVondrelConsentManager() {
    while (AdsConsentManager::Instance == nullptr) co_await engine::NextFrame();
    co_await engine::Wait(CONSENT_WAIT_SECONDS);
    // The screen may have gone with its scene during the wait.
    if (AdsConsentManager::Instance == nullptr) {
        StartRoutine(WaitVondrelConsentManager());
        co_return;
    }
    // With no answer stored, start-up pauses here until the screen's ButtonDone calls
    // ConsentCompleted.
    if (platform::Consent::DataPrivacyConsent() == platform::ConsentStatus::Unknown) {
        AdsConsentManager::Instance->ShowDialog();
    } else {
        ConsentCompleted();
    }
}

void Adman::ConsentCompleted() {
    InitBanner();
    SendMsg(SentencesReader::Sentence(startingSentenceIndex));
    if (AutoLoadingOff()) {
        Advertising::LoadInterstitialAd();
        Advertising::LoadRewardedAd();
    }
    CastEndInitialize();
    if (nextSceneName.empty()) {
        engine::Log::Warning("Adman: no next scene set; staying in {}",
                             engine::SceneManager::ActiveSceneName());
        return;
    }
    engine::SceneManager::LoadScene(nextSceneName);
}

void Adman::Initialize() { StartRoutine(WaitVondrelConsentManager()); }

void Adman::InitBanner() {
    // The hold is checked when the delay ends, not now: a race begun meanwhile makes ShowBanner
    // remember the banner instead.
    if (autoShowBanner) Invoke([this] { ShowBanner(); }, BANNER_DELAY_SECONDS);
}

void Adman::ShowBanner() {
    if (advertsHeld_) {
        bannerBeforeHold_ = true;
        return;
    }
    AnalyticsManager::SendEvent(CATEGORY, "Show Banner Ad", BANNER_LABEL);
    Advertising::ShowBannerAd(platform::BannerPosition::Bottom);
}

void Adman::HideBanner() {
    // Hiding during a hold also cancels the banner's return on release.
    bannerBeforeHold_ = false;
    Advertising::HideBannerAd();
}

void Adman::HoldAdverts(bool held) {
    // A repeated hold must stop here: it would read the banner as already hidden and lose the
    // memory that it was up.
    if (held == advertsHeld_) return;
    advertsHeld_ = held;
    if (held) {
        bannerBeforeHold_ = Advertising::Banner().shown;
        Advertising::HideBannerAd();
    } else if (bannerBeforeHold_) {
        bannerBeforeHold_ = false;
        Advertising::ShowBannerAd(platform::BannerPosition::Bottom);
    }
}

void Adman::ShowInterstitial() {
    if (!interstitialsTimeCompleted) return;
    if (advertsHeld_) {
        engine::Log::Info("Adman: no interstitial while a race is driven");
        return;
    }
    // Dropped, not queued: the gate stays open for the next request.
    if (!Advertising::IsInterstitialAdReady()) return;
    Advertising::ShowInterstitialAd();
    interstitialsTimeCompleted = false;
    // Counted from this showing: at the default 30 s the next load is requested after 15 s when
    // auto-loading is off, and the gate opens again after 30 s.
    Invoke([this] { WaitForNextInterstitial(); }, interstitialsTime);
    // Loaded well before the gate opens again.
    if (AutoLoadingOff()) Invoke([this] { LoadNextInterstitial(); }, interstitialsTime * 0.5f);
}

void Adman::LoadNextInterstitial() { Advertising::LoadInterstitialAd(); }

void Adman::WaitForNextInterstitial() { interstitialsTimeCompleted = true; }

void Adman::ShowRewardedAd() {
    if (advertsHeld_) {
        engine::Log::Info("Adman: no rewarded video while a race is driven");
        return;
    }
    if (Advertising::IsRewardedAdReady()) {
        Advertising::ShowRewardedAd();
        if (AutoLoadingOff()) Advertising::LoadRewardedAd();
        return;
    }
    // With auto-loading on the module is already loading one; the request is simply dropped.
    if (AutoLoadingOff()) StartRoutine(WaitForRewardedAdReady());
}

// Waits for both a loaded video and the end of any hold, so a request made before a race can open
// its video after it. Listeners hear OnLoadingAd at the start and OnAdLoaded just before the
// video.
engine::Routine Adman::WaitForRewardedAdReady() {
    CastLoadingAd();
    while (!Advertising::IsRewardedAdReady() || advertsHeld_) co_await engine::EndOfFrame();
    CastAdLoaded();
    Advertising::ShowRewardedAd();
    Advertising::LoadRewardedAd();
}

void Adman::ThrowGetReward(platform::AdNetwork network, const std::string&) {
    Relay("Rewarded Ad Completed", network, OnGetReward);
}

void Adman::ThrowRewardedAdSkipped(platform::AdNetwork network, const std::string&) {
    Relay("Rewarded Ad Skipped", network, OnRewardedAdSkipped);
}

void Adman::ThrowInterstitialAdCompleted(platform::AdNetwork network, const std::string&) {
    Relay("Interstitial Ad Completed", network, OnInterstitialAdCompleted);
}

void Adman::Reset() {
    instance = nullptr;
    // Cleared directly rather than through HoldAdverts, which could bring the banner back.
    advertsHeld_ = false;
    bannerBeforeHold_ = false;
    OnSendMsg.Clear();
    OnEndInitialize.Clear();
    OnGetReward.Clear();
    OnRewardedAdSkipped.Clear();
    OnInterstitialAdCompleted.Clear();
    OnLoadingAd.Clear();
    OnAdLoaded.Clear();
}

}  // namespace game
