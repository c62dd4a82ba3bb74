// The small components that put advertising into screens, and the two network adapters.

#include <gtest/gtest.h>

#include "ads/ads_fixture.h"
#include "engine/prefs.h"
#include "game/ads/adman_checker.h"
#include "game/ads/adman_msg_setter.h"
#include "game/ads/admob_manager.h"
#include "game/ads/engine_ads_manager.h"
#include "game/ads/loading_ads.h"
#include "game/ads/on_enable_show_ad.h"
#include "game/ads/show_banner.h"
#include "game/ads/show_custom_ad.h"
#include "game/services/races_finished.h"

namespace {

using game::Adman;
using platform::AdKind;
using platform::Advertising;
using platform::AdvertOverlay;
using platform::Consent;

// Adds to the shared fixture a way to put one component into the running scene, and a way to reach
// the state in which interstitials are allowed.
class AdWidgetsTest : public testsupport::AdsTest {
protected:
    // A screen object added to the open scene, its settings applied before it wakes up.
    template <class T, class Setup>
    T& AddScreen(const char* name, Setup setup) {
        engine::Scene& scene = engine::SceneManager::Active();
        // Lives until the function returns, so the component is added while the batch is still
        // open and wakes only after `setup` has run. Callers get it back already awake.
        engine::Scene::Batch batch(scene);
        engine::SceneObject& object = scene.CreateObject(name);
        setup(object);
        return object.AddComponent<T>();
    }
    template <class T>
    T& AddScreen(const char* name) {
        return AddScreen<T>(name, [](engine::SceneObject&) {});
    }
    // In the menu with the interstitial gate open and adverts loaded, for a player past the first races.
    void OpenGate(int racesFinished = game::RacesFinished::NEW_PLAYER_RACES + 1) {
        // Stored before booting, so everything that wakes during the boot already sees this race
        // count. The default is one race past the new-player limit.
        engine::Prefs::SetInt(game::RacesFinished::KEY, racesFinished);
        BootIntoMenu();
        Seconds(30.0f);
        ASSERT_TRUE(adman->interstitialsTimeCompleted);
    }
};

TEST_F(AdWidgetsTest, ASceneOpenedWithoutTheBootSceneLoadsItFirst) {
    engine::SceneManager::Register("Boot", [](engine::Scene&) {});
    engine::SceneManager::Register("Garage", [](engine::Scene& scene) {
        scene.CreateObject("Checker").AddComponent<game::AdmanChecker>();
    });
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Garage"));
    Frame();
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Boot");
}

TEST_F(AdWidgetsTest, WithTheAdManagerUpTheCheckerStays) {
    BootIntoMenu();
    AddScreen<game::AdmanChecker>("Checker");
    Frame();
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Menu");
}

TEST_F(AdWidgetsTest, TheBannerFollowsItsScreenWhateverTheAutoSetting) {
    Consent::GrantDataPrivacyConsent();
    // Runs at the end of the Boot builder, when the fixture has already set `adman`.
    // BootIntoMenu() offers no such hook, so its steps are repeated here.
    Boot(true, [this](engine::Scene&) { adman->autoShowBanner = false; });
    // 55 frames of 0.02 s, just over the 1 s fill delay of the test settings.
    Seconds(1.1f);
    auto& banner = AddScreen<game::ShowBanner>("Banner");
    EXPECT_TRUE(Advertising::Banner().shown);
    banner.Object().SetActive(false);
    EXPECT_FALSE(Advertising::Banner().shown);
}

TEST_F(AdWidgetsTest, LoadingWithoutAPanelStillShowsTheAlert) {
    BootIntoMenu();
    auto& loading = AddScreen<game::LoadingAds>("Loading");
    EXPECT_EQ(loading.loadingPanel, nullptr);
    Adman::CastLoadingAd();
    ASSERT_TRUE(platform::NativeAlert::IsShowing());
    EXPECT_EQ(platform::NativeAlert::Current()->title, "Loading Ad");
    Adman::CastAdLoaded();
}

TEST_F(AdWidgetsTest, TheLoadingAlertIsInTheGameLanguage) {
    BootIntoMenu();
    // Changed before the component is added, so this covers the language in force when the alert
    // opens, not a change while it is showing.
    reader->ChangeDefaultLanguage(2);
    AddScreen<game::LoadingAds>("Loading");
    Adman::CastLoadingAd();
    EXPECT_EQ(platform::NativeAlert::Current()->title, "Cargando anuncio");
}

TEST_F(AdWidgetsTest, ANewPlayersFirstRacesEndWithoutAnInterstitialAndTheNextWithOne) {
    OpenGate(0);
    // Each race is counted before its results screen appears, so the screen sees a total that
    // includes it. With a limit of 3, races 1 to 3 would show nothing and race 4 an interstitial.
    // No advert opens in the earlier rounds, so the gate opened at the start is still open for the
    // last.
    for (int race = 1; race <= game::RacesFinished::NEW_PLAYER_RACES + 1; ++race) {
        SCOPED_TRACE(race);
        game::RacesFinished::Add(1);
        AddScreen<game::OnEnableShowAd>("Results");
        EXPECT_EQ(Showing(AdKind::Interstitial), race > game::RacesFinished::NEW_PLAYER_RACES);
    }
}

TEST_F(AdWidgetsTest, OpeningAScreenOrPressingAButtonAsksForAnInterstitial) {
    OpenGate();
    AddScreen<game::OnEnableShowAd>("Results");
    EXPECT_TRUE(Showing(AdKind::Interstitial));
    AdvertOverlay::Close();

    // The first interstitial starts the waiting time again, so the second needs the full interval
    // to pass, with 0.1 s to spare.
    Seconds(adman->interstitialsTime + 0.1f);
    engine::Button* button = nullptr;
    // The button is created in the setup step, so it is already on the object when ShowCustomAd
    // wakes.
    AddScreen<game::ShowCustomAd>("Continue", [&button](engine::SceneObject& object) {
        button = &object.AddComponent<engine::Button>();
    });
    // Adding the component must not open an advert by itself; only the click may.
    EXPECT_FALSE(AdvertOverlay::IsOpen());
    button->Click();
    EXPECT_TRUE(Showing(AdKind::Interstitial));
}

TEST_F(AdWidgetsTest, TheMessageSetterShowsTheManagersMessages) {
    BootIntoMenu();
    // The test never assigns `msg`; the setter has to find the Text on its own object.
    auto& setter = AddScreen<game::AdmanMsgSetter>(
        "Message", [](engine::SceneObject& object) { object.AddComponent<engine::Text>(); });
    Adman::SendMsg("Ready to race!");
    ASSERT_NE(setter.msg, nullptr);
    EXPECT_EQ(setter.msg->text, "Ready to race!");
}

TEST_F(AdWidgetsTest, TheAdMobAdapterSetsTheBannerOnceTheModuleIsUp) {
    for (bool autoShow : {true, false}) {
        SCOPED_TRACE(autoShow ? "auto show" : "no auto show");
        // Each round needs a clean start, and the reset also drops the configured networks, so the
        // test settings are applied again.
        ResetAll();
        platform::SimulatedNetworks::Configure(TestSettings());
        BootIntoMenu();
        adman->autoShowBanner = autoShow;
        // Put up by hand, so the round without auto show has a banner for the adapter to take
        // down.
        Advertising::ShowBannerAd(platform::BannerPosition::Top);
        AddScreen<game::AdmobManager>("AdMob");
        // The two waits bracket the 2 s mark: after 1.9 s the banner is untouched, after 2.1 s it
        // follows the auto setting.
        Seconds(1.9f);
        EXPECT_TRUE(Advertising::Banner().shown);
        Seconds(0.2f);
        EXPECT_EQ(Advertising::Banner().shown, autoShow);
    }
}

TEST_F(AdWidgetsTest, TheAdMobAdapterReloadsWhatWasShown) {
    BootIntoMenu();
    AddScreen<game::AdmobManager>("AdMob");
    Seconds(1.1f);
    Advertising::ShowRewardedAd();
    AdvertOverlay::Skip();
    // Automatic loading is off in the test settings, so this request comes from game code. No
    // frame has run since the skip, so the 1 s fill delay is still pending and the advert is
    // loading, not ready.
    EXPECT_TRUE(
        platform::SimulatedNetworks::IsLoading(platform::AdNetwork::AdMob, AdKind::Rewarded, "Default"));
}

TEST_F(AdWidgetsTest, TheEngineAdServiceRewardsOnlyAFinishedVideo) {
    BootIntoMenu();
    auto& engineAds = AddScreen<game::EngineAdsManager>("EngineAds");
    EXPECT_EQ(engineAds.gameId, "test-game");
    testsupport::TestOffer& offer = AddScreen<testsupport::TestOffer>("Offer");
    int rewards = 0;
    // Counts the raw reward event next to the offer's own grants, which also depend on the offer
    // being armed.
    Adman::OnGetReward.Add(this, [&rewards] { ++rewards; });
    // Not initialised yet: the first request initialises the client, and nothing is loaded so far.
    engineAds.ShowRewardedAd();
    EXPECT_FALSE(AdvertOverlay::IsOpen());
    Seconds(1.1f);
    ASSERT_TRUE(engineAds.IsRewardedReady());
    // Armed directly, since Ask() would go through the ad manager instead of this adapter. The
    // skipped video leaves it armed, so the finished one later gives exactly one grant.
    offer.active = true;
    engineAds.ShowRewardedAd();
    AdvertOverlay::Skip();
    EXPECT_EQ(rewards, 0);
    Seconds(1.1f);
    engineAds.ShowRewardedAd();
    // Outlasts the 15 s rewarded video, so it ends as finished, not skipped.
    Seconds(15.1f);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(offer.grants, 1);
    EXPECT_TRUE(engineAds.IsInterstitialReady());
    engineAds.ShowSimpleAd();
    EXPECT_TRUE(Showing(AdKind::Interstitial));
}

}  // namespace
