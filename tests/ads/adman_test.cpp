/*
 * Steps the ad manager through simulated time, from the boot scene into the menu and beyond, and
 * checks when it lets an advert open. Three things decide that: the consent answer that ends
 * start-up, the interval gate for interstitials, and the hold that keeps adverts away during a
 * race. Rewarded videos skip the interval gate but may have to wait for a load, and their reward
 * goes out as an event to every listening offer. Refusal tests first make sure an advert is ready
 * where they can, so that a closed overlay points to the rule under test and not to an empty
 * network.
 */
#include "game/ads/adman.h"

#include <gtest/gtest.h>

#include "ads/ads_fixture.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "game/ads/admob_manager.h"
#include "game/ads/loading_ads.h"
#include "platform/ads/consent.h"

namespace {

using game::Adman;
using platform::AdKind;
using platform::Advertising;
using platform::AdvertOverlay;
using platform::Consent;
using testsupport::TestOffer;

// Time is counted from Boot. Consent settles after about 1 s, the preloaded adverts arrive about 1
// s later, and the gate opens near 30 s.
class AdmanTest : public testsupport::AdsTest {
protected:
    // Boots into the menu and waits until the interstitial gate has opened, with adverts loaded.
    void OpenGate() {
        BootIntoMenu();
        // This also outlasts the banner delay, so the banner is up when OpenGate returns. The test
        // that holds adverts relies on that.
        Seconds(Adman::BANNER_DELAY_SECONDS + 20.0f);
        ASSERT_TRUE(adman->interstitialsTimeCompleted);
        ASSERT_TRUE(Advertising::IsInterstitialAdReady());
    }
    // Watches whatever advert is on screen to its end.
    static void FinishAdvert() {
        while (AdvertOverlay::IsOpen()) Frame();
    }
};

// The checks at 0.9 s and 1.1 s bracket the one-second wait. The further five seconds show that an
// open question has no timeout: the boot scene stays.
TEST_F(AdmanTest, NeverAnsweredOpensTheConsentScreenAfterOneSecond) {
    Boot();
    Seconds(0.9f);
    EXPECT_FALSE(screen.panel->ActiveSelf());
    Seconds(0.2f);
    EXPECT_TRUE(screen.panel->ActiveSelf());
    EXPECT_TRUE(screen.toggle->IsOn());
    EXPECT_EQ(screen.languageLabel->text, "Español");
    // Nothing goes on until the player answers.
    Seconds(5.0f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Boot");
}

TEST_F(AdmanTest, AnsweredConsentGoesStraightToTheNextSceneAfterOneSecond) {
    for (bool granted : {true, false}) {
        SCOPED_TRACE(granted ? "granted" : "revoked");
        ResetAll();
        platform::SimulatedNetworks::Configure(TestSettings());
        // A refusal is an answer too. Both values must skip the panel and open the menu at the
        // same moment.
        granted ? Consent::GrantDataPrivacyConsent() : Consent::RevokeDataPrivacyConsent();
        Boot();
        Seconds(0.9f);
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Boot");
        // The panel belongs to the boot scene, so it is looked at before that scene closes.
        EXPECT_FALSE(screen.panel->ActiveSelf());
        Seconds(0.2f);
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Menu");
        // The ad manager came along.
        ASSERT_NE(Adman::instance, nullptr);
    }
}

TEST_F(AdmanTest, StartUpWaitsForTheConsentScreenManager) {
    Consent::GrantDataPrivacyConsent();
    Boot(false);
    // Three seconds is well past the usual one-second wait, so staying in Boot shows that the
    // manager is held up by the absent consent screen and not by its timer.
    Seconds(3.0f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Boot");
    // The screen is added to a scene that is already running, and start-up must pick it up from
    // there without a reload.
    BuildConsentScreen(engine::SceneManager::Active());
    Seconds(1.1f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Menu");
}

TEST_F(AdmanTest, ConsentSettledPreloadsAnnouncesAndShowsTheBannerLater) {
    Consent::GrantDataPrivacyConsent();
    int endInitialize = 0;
    // Added before Boot, because the event is raised about a second into start-up and a later
    // listener would miss it.
    Adman::OnEndInitialize.Add(this, [&endInitialize] { ++endInitialize; });
    Boot();
    Seconds(1.1f);
    EXPECT_EQ(endInitialize, 1);
    // At 1.1 s the loads have just begun and need 1 s to fill, so they are still loading. At 2.1 s
    // both are ready.
    EXPECT_TRUE(
        platform::SimulatedNetworks::IsLoading(platform::AdNetwork::AdMob, AdKind::Interstitial, "Default"));
    EXPECT_TRUE(
        platform::SimulatedNetworks::IsLoading(platform::AdNetwork::AdMob, AdKind::Rewarded, "Default"));
    Seconds(1.0f);
    EXPECT_TRUE(Advertising::IsInterstitialAdReady());
    EXPECT_TRUE(Advertising::IsRewardedAdReady());

    EXPECT_FALSE(Advertising::Banner().shown);
    // The banner is still down at 2.1 s. This wait ends at the banner delay plus 1.6 s from boot,
    // which leaves about half a second to spare after consent settles at 1 s and the delay runs
    // out.
    Seconds(Adman::BANNER_DELAY_SECONDS - 0.5f);
    EXPECT_TRUE(Advertising::Banner().shown);
    EXPECT_EQ(Advertising::Banner().position, platform::BannerPosition::Bottom);
    // The label is spelled "Admob" here and "AdMob" in the interstitial and rewarded events.
    // CountEvents compares exactly, so the two must not be made alike in the tests alone.
    EXPECT_EQ(CountEvents({"Adman", "Show Banner Ad", "Admob"}), 1);
}

TEST_F(AdmanTest, StartingMessageUsesTheConfiguredSentence) {
    Consent::GrantDataPrivacyConsent();
    std::string received;
    Adman::OnSendMsg.Add(this, [&received](const std::string& text) { received = text; });
    Boot();
    Seconds(1.1f);
    EXPECT_EQ(received, "Ready to race!");
}

TEST_F(AdmanTest, NoBannerWhenAutoShowIsOff) {
    Consent::GrantDataPrivacyConsent();
    Boot(true, [this](engine::Scene&) { adman->autoShowBanner = false; });
    Seconds(15.0f);
    EXPECT_FALSE(Advertising::Banner().shown);
}

TEST_F(AdmanTest, NoInterstitialWithinTheFirstInterval) {
    BootIntoMenu();
    Seconds(27.0f);
    // With an advert known to be ready at about 28.1 s, the refusal below can only come from the
    // gate. A refused request is not kept, so the test asks again at 30.1 s.
    ASSERT_TRUE(Advertising::IsInterstitialAdReady());
    adman->ShowInterstitial();
    EXPECT_FALSE(AdvertOverlay::IsOpen());
    Seconds(2.0f);
    adman->ShowInterstitial();
    EXPECT_TRUE(Showing(AdKind::Interstitial));
}

TEST_F(AdmanTest, TwoRequestsFiveSecondsApartShowOneAndTheNextAfterTheInterval) {
    OpenGate();
    adman->ShowInterstitial();
    EXPECT_TRUE(Showing(AdKind::Interstitial));
    // The next one is there well before the second request.
    Advertising::LoadInterstitialAd();
    FinishAdvert();
    EXPECT_EQ(CountEvents({"Adman", "Interstitial Ad Completed", "AdMob"}), 1);
    ASSERT_TRUE(Advertising::IsInterstitialAdReady());
    adman->ShowInterstitial();
    EXPECT_FALSE(AdvertOverlay::IsOpen());
    // Showing an advert is what shuts the gate. The refused request neither opens it nor counts as
    // a showing.
    EXPECT_FALSE(adman->interstitialsTimeCompleted);

    Seconds(adman->interstitialsTime);
    adman->ShowInterstitial();
    EXPECT_TRUE(Showing(AdKind::Interstitial));
}

TEST_F(AdmanTest, ARequestWithNothingLoadedLeavesTheGateOpen) {
    OpenGate();
    adman->ShowInterstitial();
    FinishAdvert();
    // By now the manager's reload at half the interval has come in and the gate is open again, so
    // the next step has an advert to take away.
    Seconds(adman->interstitialsTime);
    ASSERT_TRUE(adman->interstitialsTimeCompleted);
    // Take the loaded advert away, as a network that lost it would.
    platform::SimulatedNetworks::Take(platform::AdNetwork::AdMob, AdKind::Interstitial, "Default");
    adman->ShowInterstitial();
    EXPECT_FALSE(AdvertOverlay::IsOpen());
    // The gate shuts for a shown advert, not for a request. Otherwise an empty network would cost
    // the player's next advert a whole further interval.
    EXPECT_TRUE(adman->interstitialsTimeCompleted);

    Advertising::LoadInterstitialAd();
    Seconds(1.1f);
    adman->ShowInterstitial();
    EXPECT_TRUE(Showing(AdKind::Interstitial));
}

TEST_F(AdmanTest, WithAutoLoadingOffTheNextInterstitialLoadsAfterHalfTheInterval) {
    OpenGate();
    adman->ShowInterstitial();
    const auto loading = [] {
        return platform::SimulatedNetworks::IsLoading(platform::AdNetwork::AdMob, AdKind::Interstitial,
                                                      "Default");
    };
    // The advert is left to run, and its 5 s on screen fall inside this wait. The reload timer
    // therefore counts from the moment of showing: nothing at half the interval less 0.1 s,
    // loading at 0.1 s past it.
    Seconds(adman->interstitialsTime * 0.5f - 0.1f);
    EXPECT_FALSE(loading());
    EXPECT_FALSE(Advertising::IsInterstitialAdReady());
    Seconds(0.2f);
    EXPECT_TRUE(loading());
}

TEST_F(AdmanTest, WithAutoLoadingOnTheModuleReloadsAndTheManagerDoesNot) {
    // Set before the boot, so it replaces the fixture's setting before the first adverts are
    // loaded.
    Advertising::SetAutoAdLoadingMode(platform::AutoAdLoadingMode::LoadDefaultAds);
    OpenGate();
    adman->ShowInterstitial();
    FinishAdvert();
    // About 6 s after the showing is far short of half the interval, so a ready advert here comes
    // from the module's reload and not from the manager's timer.
    Seconds(1.1f);
    EXPECT_TRUE(Advertising::IsInterstitialAdReady());
}

TEST_F(AdmanTest, ARewardedVideoRewardsOnlyTheOfferThatAskedForIt) {
    TestOffer* asking = nullptr;
    TestOffer* bystander = nullptr;
    BootIntoMenu();
    engine::Scene& menu = engine::SceneManager::Active();
    asking = &menu.CreateObject("Asking").AddComponent<TestOffer>();
    bystander = &menu.CreateObject("Bystander").AddComponent<TestOffer>();
    // The video began loading at about 1 s and this brings the clock to 2.1 s, so it is ready when
    // asked for.
    Seconds(1.0f);
    asking->Ask();
    ASSERT_TRUE(Showing(AdKind::Rewarded));
    AdvertOverlay::Complete();
    EXPECT_EQ(asking->grants, 1);
    EXPECT_FALSE(asking->active);
    // Both offers hear the same reward event. Only the armed flag set by Ask tells them apart, so
    // an offer that did not check it would be paid as well.
    EXPECT_EQ(bystander->grants, 0);
    EXPECT_EQ(CountEvents({"Adman", "Rewarded Ad Completed", "AdMob"}), 1);
}

TEST_F(AdmanTest, AdapterAndManagerBothRaisingTheRewardGrantOnce) {
    BootIntoMenu();
    engine::Scene& menu = engine::SceneManager::Active();
    menu.CreateObject("AdMob").AddComponent<game::AdmobManager>();
    TestOffer& offer = menu.CreateObject("Offer").AddComponent<TestOffer>();
    int raised = 0;
    Adman::OnGetReward.Add(this, [&raised] { ++raised; });
    Seconds(1.0f);
    offer.Ask();
    FinishAdvert();
    // The adapter and the manager each raise the event for one video. The first call disarms the
    // offer, and the second finds it unarmed and does nothing.
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(offer.grants, 1);
}

TEST_F(AdmanTest, ASkippedVideoGrantsNothingAndLeavesTheOfferArmed) {
    BootIntoMenu();
    TestOffer& offer = engine::SceneManager::Active().CreateObject("Offer").AddComponent<TestOffer>();
    int skipped = 0;
    Adman::OnRewardedAdSkipped.Add(this, [&skipped] { ++skipped; });
    Seconds(1.0f);
    offer.Ask();
    // Ten seconds into a 15 s video, skipping is already allowed, yet the reward has not been
    // earned.
    Seconds(10.0f);
    ASSERT_TRUE(AdvertOverlay::Model().CanSkip());
    // A rewarded video cannot be closed as if watched.
    AdvertOverlay::Close();
    ASSERT_TRUE(AdvertOverlay::IsOpen());
    AdvertOverlay::Skip();
    EXPECT_FALSE(AdvertOverlay::IsOpen());
    EXPECT_EQ(offer.grants, 0);
    // Skipping raises no reward, so nothing disarms the offer. A later finished video could still
    // pay it.
    EXPECT_TRUE(offer.active);
    EXPECT_EQ(skipped, 1);
    EXPECT_EQ(CountEvents({"Adman", "Rewarded Ad Skipped", "AdMob"}), 1);
    EXPECT_EQ(CountEvents({"Adman", "Rewarded Ad Completed", "AdMob"}), 0);
}

TEST_F(AdmanTest, WithAutoLoadingOffARequestWaitsForTheVideoWithTheLoadingPanel) {
    BootIntoMenu();
    engine::Scene& menu = engine::SceneManager::Active();
    engine::SceneObject& loading = menu.CreateObject("Loading");
    engine::SceneObject& panel = menu.CreateObject("Panel", &loading);
    // The panel is in place and hidden before LoadingAds is added. No one assigns it, so the
    // component has to find this child by itself.
    panel.SetActive(false);
    loading.AddComponent<game::LoadingAds>();
    TestOffer& offer = menu.CreateObject("Offer").AddComponent<TestOffer>();
    Frame();
    // Asked for before the preloaded video arrived.
    platform::SimulatedNetworks::Take(platform::AdNetwork::AdMob, AdKind::Rewarded, "Default");
    offer.Ask();
    EXPECT_FALSE(AdvertOverlay::IsOpen());
    EXPECT_TRUE(panel.ActiveSelf());
    ASSERT_TRUE(platform::NativeAlert::IsShowing());
    EXPECT_EQ(platform::NativeAlert::Current()->title, "Loading Ad");
    EXPECT_EQ(platform::NativeAlert::Current()->message, "Ads");

    Advertising::LoadRewardedAd();
    // The offer does not ask again: the request made above is still pending and opens the video as
    // soon as the load fills.
    Seconds(1.1f);
    EXPECT_FALSE(panel.ActiveSelf());
    ASSERT_TRUE(Showing(AdKind::Rewarded));
    // The next one is already on its way.
    EXPECT_TRUE(
        platform::SimulatedNetworks::IsLoading(platform::AdNetwork::AdMob, AdKind::Rewarded, "Default"));
    AdvertOverlay::Complete();
    EXPECT_EQ(offer.grants, 1);
}

TEST_F(AdmanTest, WithAutoLoadingOnARequestWithNothingLoadedIsDropped) {
    Advertising::SetAutoAdLoadingMode(platform::AutoAdLoadingMode::LoadDefaultAds);
    // Set before booting, so the preload comes back empty too and there is never a video to show.
    platform::SimulatedNetworks::SetFill(false);
    BootIntoMenu();
    int loadingRaised = 0;
    Adman::OnLoadingAd.Add(this, [&loadingRaised] { ++loadingRaised; });
    adman->ShowRewardedAd();
    Seconds(2.0f);
    EXPECT_FALSE(AdvertOverlay::IsOpen());
    // With auto-loading on, the manager does not go into its loading wait, so no panel or alert
    // would be left up for a video that may not come.
    EXPECT_EQ(loadingRaised, 0);
}

TEST_F(AdmanTest, GameTimeGatesStopWhileTheGameIsPaused) {
    BootIntoMenu();
    engine::Time::SetTimeScale(0.0f);
    // Twice the time the gate normally needs, but at time scale 0 neither the gate nor the banner
    // delay moves on. The frames themselves still run.
    Seconds(60.0f);
    EXPECT_FALSE(adman->interstitialsTimeCompleted);
    EXPECT_FALSE(Advertising::Banner().shown);
    engine::Time::SetTimeScale(1.0f);
    Seconds(30.0f);
    EXPECT_TRUE(adman->interstitialsTimeCompleted);
}

}  // namespace

namespace {

TEST_F(AdmanTest, TheInterstitialGateHoldsAcrossSceneLoads) {
    engine::SceneManager::Register("Race", [](engine::Scene&) {});
    OpenGate();
    adman->ShowInterstitial();
    ASSERT_TRUE(Showing(AdKind::Interstitial));
    FinishAdvert();
    // Loaded by hand so that an advert is ready during the race, and the refusals below are due to
    // the gate.
    Advertising::LoadInterstitialAd();

    // Into a race and back: the manager and its timers go along, and the gate stays shut meanwhile.
    engine::SceneManager::LoadScene("Race");
    Seconds(1.0f);
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "Race");
    adman->ShowInterstitial();
    EXPECT_FALSE(AdvertOverlay::IsOpen());
    engine::SceneManager::LoadScene("Menu");
    // Counted from the showing, 5 s of advert, 1 s of race and this wait make the interval less 4
    // s, so the gate is shut. Five seconds more make the interval plus 1 s, and it is open. The
    // advert's own running time thus counts towards the interval.
    Seconds(adman->interstitialsTime - 10.0f);
    adman->ShowInterstitial();
    EXPECT_FALSE(AdvertOverlay::IsOpen());
    Seconds(5.0f);
    adman->ShowInterstitial();
    EXPECT_TRUE(Showing(AdKind::Interstitial));
}

TEST_F(AdmanTest, WhileAdvertsAreHeldNothingOpensAndTheBannerWaits) {
    OpenGate();
    ASSERT_TRUE(Advertising::Banner().shown);
    Adman::HoldAdverts(true);
    EXPECT_FALSE(Advertising::Banner().shown);
    adman->ShowInterstitial();
    // Both kinds have had ample time to load, so it is the hold that stops them. Requests made
    // during a hold are dropped, unlike one that was already waiting when the hold began.
    adman->ShowRewardedAd();
    EXPECT_FALSE(AdvertOverlay::IsOpen());
    EXPECT_TRUE(adman->interstitialsTimeCompleted) << "a dropped request leaves the gate open";

    Adman::HoldAdverts(false);
    // The banner must return with the call itself, before another frame runs.
    EXPECT_TRUE(Advertising::Banner().shown);
    adman->ShowInterstitial();
    EXPECT_TRUE(Showing(AdKind::Interstitial));
}

// A video asked for while none was loaded, with the race starting before it came: it waits for the end
// of the race instead of opening over it.
TEST_F(AdmanTest, AVideoStillLoadingWhenTheRaceStartsWaitsForItsEnd) {
    BootIntoMenu();
    TestOffer& offer = engine::SceneManager::Active().CreateObject("Offer").AddComponent<TestOffer>();
    Frame();
    platform::SimulatedNetworks::Take(platform::AdNetwork::AdMob, AdKind::Rewarded, "Default");
    offer.Ask();
    // The hold starts after the request, so the request is already waiting and has to survive it.
    Adman::HoldAdverts(true);
    Advertising::LoadRewardedAd();
    Seconds(3.0f);
    // Three seconds is ample for the 1 s fill. The video is ready, so only the hold keeps the
    // overlay closed.
    ASSERT_TRUE(Advertising::IsRewardedAdReady());
    EXPECT_FALSE(AdvertOverlay::IsOpen());
    Adman::HoldAdverts(false);
    // One frame is allowed for the waiting request to open its video after the release.
    Frame();
    EXPECT_TRUE(Showing(AdKind::Rewarded));
    AdvertOverlay::Complete();
    EXPECT_EQ(offer.grants, 1);
}

}  // namespace
