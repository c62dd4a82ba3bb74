#pragma once
// The single gateway between the game and the advertising module. Lives in the boot scene for the whole
// run: at start-up it waits for the consent screen, asks for consent when the player never answered, then
// schedules the banner, preloads adverts, announces the end of initialisation and opens `nextSceneName`.
// It shows interstitials no more often than one per `interstitialsTime` seconds of game time, and turns
// a rewarded video watched to the end into OnGetReward.
//
// Rewarded offers: OnGetReward says nothing about who asked, and one video may raise it more than once
// (the network adapters raise it too). So every offer subscribes while enabled, arms its own one-shot
// `active` flag when it asks for a video, and grants only while armed, disarming first.

#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/static_state.h"
#include "game/localisation/sentence_id.h"
#include "platform/ads/ad_types.h"

namespace game {

class Adman : public engine::Component {
public:
    static inline Adman* instance = nullptr;

    // Settings.
    float interstitialsTime = 30.0f;  // s of game time between interstitials, and before the first
    std::string nextSceneName;
    bool autoShowBanner = true;
    int startingSentenceIndex = SentenceId::ADS_READY;

    // The interstitial interval has run out: the next request may show one.
    bool interstitialsTimeCompleted = false;

    // While held (a race is being driven) no advert opens and the banner stays hidden; requests made
    // meanwhile are dropped, as a request with nothing loaded is.
    static void HoldAdverts(bool held);
    static bool AdvertsHeld() { return advertsHeld_; }

    static constexpr float CONSENT_WAIT_SECONDS = 1.0f;
    static constexpr float BANNER_DELAY_SECONDS = 10.0f;
    static constexpr const char* BANNER_LABEL = "Admob";

    static inline engine::Event<const std::string&> OnSendMsg;
    static inline engine::Event<> OnEndInitialize;
    static inline engine::Event<> OnGetReward;
    static inline engine::Event<> OnRewardedAdSkipped;
    static inline engine::Event<> OnInterstitialAdCompleted;
    static inline engine::Event<> OnLoadingAd;
    static inline engine::Event<> OnAdLoaded;

    static void SendMsg(const std::string& text) { OnSendMsg.Raise(text); }
    static void CastEndInitialize() { OnEndInitialize.Raise(); }
    static void CastGetReward() { OnGetReward.Raise(); }
    static void CastRewardedAdSkipped() { OnRewardedAdSkipped.Raise(); }
    static void CastInterstitialAdCompleted() { OnInterstitialAdCompleted.Raise(); }
    static void CastLoadingAd() { OnLoadingAd.Raise(); }
    static void CastAdLoaded() { OnAdLoaded.Raise(); }

    void ShowBanner();
    void HideBanner();
    // Shows one when the interval has run out and one is loaded; otherwise the request is dropped.
    void ShowInterstitial();
    // Shows one when loaded; with auto-loading off, waits for one to load first.
    void ShowRewardedAd();
    // Consent is settled: banner, starting message, preloads, end of initialisation, next scene.
    void ConsentCompleted();
    // Runs the consent start-up again.
    void Initialize();
    void InitBanner();
    void LoadNextInterstitial();
    void WaitForNextInterstitial();

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

    // No instance and no subscribers (between tests).
    static void Reset();

private:
    static inline bool advertsHeld_ = false;
    // The banner was up when adverts were held: it comes back when they are released.
    static inline bool bannerBeforeHold_ = false;

    engine::Routine WaitVondrelConsentManager();
    engine::Routine WaitForRewardedAdReady();

    void ThrowGetReward(platform::AdNetwork network, const std::string& placement);
    void ThrowRewardedAdSkipped(platform::AdNetwork network, const std::string& placement);
    void ThrowInterstitialAdCompleted(platform::AdNetwork network, const std::string& placement);
};

inline const engine::StaticState::Registrar admanReset{"Adman", &Adman::Reset};

}  // namespace game
