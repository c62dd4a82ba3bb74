/*
 * Exercises the advertising module, the stored consent answers, the network settings file and the
 * engine ad service against simulated networks. Time moves only when a test steps it, so an advert
 * is loaded, given time to fill, shown, and then ended through the overlay or by letting its clock
 * run out. The module reports each ending through events, which the fixture turns into strings for
 * the tests to compare. Settings tests swap the resource root for a temporary folder, and consent
 * tests inspect the file left on disk.
 */
#include "platform/ads/advertising.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ads/ads_fixture.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/temp_folder.h"
#include "platform/ads/ad_network_settings.h"
#include "platform/ads/advert_overlay.h"
#include "platform/ads/consent.h"
#include "platform/ads/engine_ad_service.h"
#include "platform/ads/simulated_networks.h"

namespace {

using platform::AdKind;
using platform::AdNetwork;
using platform::Advertising;
using platform::AdvertOverlay;
using platform::Consent;
using platform::ConsentStatus;
using platform::SimulatedNetworks;

// Notices the module raised, in order: "completed", "skipped" or "interstitial".
class AdvertisingTest : public testsupport::AdsTest {
protected:
    // Each handler writes the kind of ending and the placement into one shared list, so a single
    // comparison checks the event, its placement, the order and the count. The network argument is
    // dropped.
    void SetUp() override {
        AdsTest::SetUp();
        Advertising::OnRewardedAdCompleted.Add(this, [this](AdNetwork, const std::string& placement) {
            notices.push_back("completed " + placement);
        });
        Advertising::OnRewardedAdSkipped.Add(this, [this](AdNetwork, const std::string& placement) {
            notices.push_back("skipped " + placement);
        });
        Advertising::OnInterstitialAdCompleted.Add(this, [this](AdNetwork, const std::string& placement) {
            notices.push_back("interstitial " + placement);
        });
    }
    // Steps whole frames until their sum reaches the time asked for, so it can overshoot by up to
    // a frame and a wait of 0 does nothing. Callers therefore keep a margin around a limit, such
    // as 0.9 and 1.1 around a one second delay.
    static void Pass(float seconds) {
        for (float t = 0.0f; t < seconds; t += testsupport::FRAME_SECONDS)
            Advertising::Advance(testsupport::FRAME_SECONDS);
    }
    std::vector<std::string> notices;
};

// The waits add up: 0.9 s is too early, and 0.2 s more makes 1.1 s, just past the fill delay.
// Readiness ends at the moment of showing, not when the advert closes, so another show needs
// another load.
TEST_F(AdvertisingTest, ALoadFillsAfterTheDelayAndShowingUsesItUp) {
    Advertising::LoadRewardedAd();
    Pass(0.9f);
    EXPECT_FALSE(Advertising::IsRewardedAdReady());
    Pass(0.2f);
    EXPECT_TRUE(Advertising::IsRewardedAdReady());
    EXPECT_FALSE(Advertising::IsInterstitialAdReady());
    Advertising::ShowRewardedAd();
    EXPECT_FALSE(Advertising::IsRewardedAdReady());
    const platform::AdvertOverlayModel& overlay = AdvertOverlay::Model();
    EXPECT_TRUE(overlay.open);
    EXPECT_EQ(overlay.kind, AdKind::Rewarded);
    EXPECT_EQ(overlay.placement, "Default");
    // No time has passed since the show, so the full length is still on the clock.
    EXPECT_FLOAT_EQ(overlay.secondsLeft, 15.0f);
}

TEST_F(AdvertisingTest, WithoutFillNothingBecomesReadyAndShowingDoesNothing) {
    SimulatedNetworks::SetFill(false);
    // The capture must exist before the load, or the "no fill" line would be missed.
    engine::LogCapture log;
    Advertising::LoadInterstitialAd();
    Pass(3.0f);
    EXPECT_FALSE(Advertising::IsInterstitialAdReady());
    EXPECT_TRUE(log.Contains("no fill"));
    // Showing with nothing ready is a silent no-op: no overlay opens and no notice comes, so code
    // that waits for a notice would wait for ever.
    Advertising::ShowInterstitialAd();
    EXPECT_FALSE(AdvertOverlay::IsOpen());
    EXPECT_TRUE(notices.empty());
}

TEST_F(AdvertisingTest, HowEachAdvertEnds) {
    struct Case {
        const char* name;
        AdKind kind;
        // Runs after the wait. An empty function means that the passing of time alone has to end
        // the advert.
        std::function<void()> end;
        // 5.1 and 15.1 lie just past the full length of each kind, 14.0 leaves a second on the
        // rewarded clock so that the skip really cuts it short, and 0.0 ends the video at once.
        float secondsBeforeEnd;
        const char* notice;
    };
    const Case cases[] = {
        {"interstitial runs out", AdKind::Interstitial, [] {}, 5.1f, "interstitial Default"},
        {"interstitial closed", AdKind::Interstitial, [] { AdvertOverlay::Close(); }, 1.0f,
         "interstitial Default"},
        {"rewarded watched", AdKind::Rewarded, [] {}, 15.1f, "completed Default"},
        {"rewarded skipped", AdKind::Rewarded, [] { AdvertOverlay::Skip(); }, 14.0f, "skipped Default"},
        {"rewarded completed by the driver", AdKind::Rewarded, [] { AdvertOverlay::Complete(); }, 0.0f,
         "completed Default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so notices from the case before must go first.
        notices.clear();
        bool rewarded = c.kind == AdKind::Rewarded;
        rewarded ? Advertising::LoadRewardedAd() : Advertising::LoadInterstitialAd();
        Pass(1.1f);
        rewarded ? Advertising::ShowRewardedAd() : Advertising::ShowInterstitialAd();
        ASSERT_TRUE(AdvertOverlay::IsOpen());
        // The two ways out exclude each other: an interstitial can be closed but not skipped, a
        // rewarded video skipped but not closed. Both hold from the first moment.
        EXPECT_EQ(AdvertOverlay::Model().CanClose(), !rewarded);
        EXPECT_EQ(AdvertOverlay::Model().CanSkip(), rewarded);
        Pass(c.secondsBeforeEnd);
        c.end();
        EXPECT_FALSE(AdvertOverlay::IsOpen());
        // Comparing the whole list also catches a second notice for the same advert, which for a
        // rewarded video could mean paying out twice.
        EXPECT_EQ(notices, std::vector<std::string>{c.notice});
    }
}

// Both adverts are ready, so only the open interstitial stands in the way of the video. The second
// show must neither replace the first nor use up its own advert.
TEST_F(AdvertisingTest, OneAdvertAtATime) {
    Advertising::LoadInterstitialAd();
    Advertising::LoadRewardedAd();
    Pass(1.1f);
    Advertising::ShowInterstitialAd();
    Advertising::ShowRewardedAd();
    EXPECT_EQ(AdvertOverlay::Model().kind, AdKind::Interstitial);
    // The refused video is still there for later.
    EXPECT_TRUE(Advertising::IsRewardedAdReady());
}

TEST_F(AdvertisingTest, AutoLoadingModesLoadTheirPlacements) {
    platform::AdNetworkSettings settings = TestSettings();
    // A second placement is what tells the last two modes apart: one fills "Default" only, the
    // other "Shop" as well.
    settings.placements = {"Default", "Shop"};
    struct Case {
        platform::AutoAdLoadingMode mode;
        bool defaultLoaded;
        bool shopLoaded;
    };
    const Case cases[] = {
        {platform::AutoAdLoadingMode::None, false, false},
        {platform::AutoAdLoadingMode::LoadDefaultAds, true, false},
        {platform::AutoAdLoadingMode::LoadAllDefinedPlacements, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // The reset drops adverts filled in the case before; otherwise "Default" could still be
        // ready under a mode that should not have loaded it.
        Advertising::Reset();
        SimulatedNetworks::Configure(settings);
        Advertising::SetAutoAdLoadingMode(c.mode);
        // No load is asked for here, so whatever is ready after the wait came from the mode alone.
        Pass(1.2f);
        EXPECT_EQ(Advertising::IsRewardedAdReady(AdNetwork::AdMob, "Default"), c.defaultLoaded);
        EXPECT_EQ(Advertising::IsInterstitialAdReady(AdNetwork::AdMob, "Default"), c.defaultLoaded);
        EXPECT_EQ(Advertising::IsRewardedAdReady(AdNetwork::AdMob, "Shop"), c.shopLoaded);
    }
}

TEST_F(AdvertisingTest, AutoLoadingRefillsAfterAShow) {
    Advertising::SetAutoAdLoadingMode(platform::AutoAdLoadingMode::LoadDefaultAds);
    Pass(1.1f);
    Advertising::ShowInterstitialAd();
    AdvertOverlay::Close();
    // The refill is not instant: it takes a fill delay like any other load, hence the second wait.
    EXPECT_FALSE(Advertising::IsInterstitialAdReady());
    Pass(1.1f);
    EXPECT_TRUE(Advertising::IsInterstitialAdReady());
}

// Unlike the other kinds, a banner needs no load or wait first; its state changes with the call.
TEST_F(AdvertisingTest, BannerShowsAndHides) {
    Advertising::ShowBannerAd(platform::BannerPosition::Top, platform::BannerSize::LargeBanner);
    EXPECT_TRUE(Advertising::Banner().shown);
    EXPECT_EQ(Advertising::Banner().position, platform::BannerPosition::Top);
    EXPECT_EQ(Advertising::Banner().size, platform::BannerSize::LargeBanner);
    Advertising::HideBannerAd();
    EXPECT_FALSE(Advertising::Banner().shown);
}

TEST_F(AdvertisingTest, ConsentAnswersOutliveARestart) {
    EXPECT_EQ(Consent::DataPrivacyConsent(), ConsentStatus::Unknown);
    EXPECT_EQ(Consent::GlobalConsent(), ConsentStatus::Unknown);
    // The two answers are given opposite values, so storing one under the other's name would show
    // after the restart.
    Consent::GrantDataPrivacyConsent();
    Consent::RevokeGlobalConsent();
    // A new run: nothing in memory survives.
    ResetAll();
    EXPECT_EQ(Consent::DataPrivacyConsent(), ConsentStatus::Granted);
    EXPECT_EQ(Consent::GlobalConsent(), ConsentStatus::Revoked);
    Consent::RevokeDataPrivacyConsent();
    EXPECT_EQ(Consent::DataPrivacyConsent(), ConsentStatus::Revoked);
    // Written atomically: no temporary left beside it.
    EXPECT_EQ(folder.Files(), std::vector<std::string>{Consent::FILE_NAME});
}

TEST_F(AdvertisingTest, ADamagedConsentFileReadsAsNotAnswered) {
    // Brackets nested 100000 deep would exhaust the stack of a parser that recurses without a
    // depth limit, so this has to be refused like any other damage.
    const std::string deep = "{\"dataPrivacy\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    // The five kinds of damage are a file cut short, a root that is not an object, an unknown
    // word, a number in place of a word, and the deep nesting.
    for (const std::string& content :
         {std::string("{\"dataPrivacy\": \"gran"), std::string("[1, 2]"), std::string("{\"dataPrivacy\": \"maybe\"}"),
          std::string("{\"dataPrivacy\": 1}"), deep}) {
        // Only the first 40 characters go into the trace, since the last content is over 200000
        // long.
        SCOPED_TRACE(content.substr(0, 40));
        folder.Put(Consent::FILE_NAME, content);
        engine::LogCapture log;
        EXPECT_EQ(Consent::DataPrivacyConsent(), ConsentStatus::Unknown);
        EXPECT_TRUE(log.Contains(Consent::FILE_NAME));
    }
    // The next answer repairs it.
    Consent::GrantDataPrivacyConsent();
    EXPECT_EQ(Consent::DataPrivacyConsent(), ConsentStatus::Granted);
}

class AdNetworkSettingsTest : public testsupport::AdsTest {
protected:
    // The resource root outlives the fixture, so without this later tests would go on reading from
    // this test's temporary folder.
    void TearDown() override {
        engine::Resources::SetRoot("");
        AdsTest::TearDown();
    }
    // Replaces any earlier file with exactly these bytes. The stream is a temporary, closed at the
    // end of its statement, so the text is on disk before the root points to it.
    void UseFile(const std::string& text) {
        std::filesystem::create_directories(resources_.Path() + "/Ads");
        std::ofstream(resources_.File("Ads/AdNetwork.json"), std::ios::binary) << text;
        engine::Resources::SetRoot(resources_.Path());
    }
    test_support::TempFolder resources_;
};

TEST_F(AdNetworkSettingsTest, ThePackagedFileReads) {
    platform::AdNetworkSettings settings = platform::AdNetworkSettings::Load();
    EXPECT_TRUE(settings.fill);
    EXPECT_FALSE(settings.engineAdsGameId.empty());
    EXPECT_TRUE(settings.IsEngineAdsRewarded("rewardedVideo"));
}

TEST_F(AdNetworkSettingsTest, MissingOrBrokenFilesKeepTheDefaults) {
    // A default-constructed object serves as the reference, so the test need not repeat the
    // numbers.
    const platform::AdNetworkSettings defaults;
    struct Case {
        const char* name;
        const char* text;  // nullptr: no file
    };
    const Case cases[] = {{"missing", nullptr}, {"not json", "{ fill: "}, {"not an object", "[]"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.text != nullptr) {
            UseFile(c.text);
        } else {
            // Removing a file that is not there only returns false, so this also works when no
            // case has written one yet.
            std::filesystem::remove(resources_.File("Ads/AdNetwork.json"));
            engine::Resources::SetRoot(resources_.Path());
        }
        engine::LogCapture log;
        platform::AdNetworkSettings settings = platform::AdNetworkSettings::Load();
        EXPECT_TRUE(log.Contains("Ads/AdNetwork"));
        EXPECT_EQ(settings.fillDelaySeconds, defaults.fillDelaySeconds);
        EXPECT_EQ(settings.fill, defaults.fill);
        EXPECT_EQ(settings.autoLoading, defaults.autoLoading);
    }
}

// Each field is judged on its own. The negative delay, the text for a number and the unknown mode
// fall back to defaults, while the valid fill and interstitial length are still taken. In the list
// only the 4 is dropped and "Default" stays.
TEST_F(AdNetworkSettingsTest, BadFieldsAreLoggedAndKeepTheirDefaults) {
    UseFile(R"({"fillDelaySeconds": -2, "fill": false, "rewardedSeconds": "long", "autoLoading": "sometimes",
               "interstitialSeconds": 3, "placements": ["Default", 4]})");
    engine::LogCapture log;
    platform::AdNetworkSettings settings = platform::AdNetworkSettings::Load();
    EXPECT_FALSE(settings.fill);
    EXPECT_FLOAT_EQ(settings.interstitialSeconds, 3.0f);
    EXPECT_FLOAT_EQ(settings.fillDelaySeconds, 1.0f);
    EXPECT_FLOAT_EQ(settings.rewardedSeconds, 15.0f);
    EXPECT_EQ(settings.autoLoading, platform::AutoAdLoadingMode::None);
    EXPECT_EQ(settings.placements, std::vector<std::string>{"Default"});
    for (const char* key : {"fillDelaySeconds", "rewardedSeconds", "autoLoading", "placements"})
        EXPECT_TRUE(log.Contains(key)) << key;
}

TEST_F(AdvertisingTest, TheEngineAdServiceAnswersEachShowWithItsResult) {
    using platform::EngineAdService;
    using platform::ShowResult;
    std::vector<ShowResult> results;
    auto record = [&results](ShowResult result) { results.push_back(result); };

    // Shown before the service is initialised, so the callback gets Failed, which has to be the
    // first result.
    EngineAdService::Show("rewardedVideo", record);
    EngineAdService::Initialize("test-game", false);
    Pass(1.1f);
    ASSERT_TRUE(EngineAdService::IsReady("rewardedVideo"));
    ASSERT_TRUE(EngineAdService::IsReady());
    EngineAdService::Show("rewardedVideo", record);
    AdvertOverlay::Skip();
    // The skipped video used up its advert, so the placement needs another fill delay before the
    // next show.
    Pass(1.1f);
    EngineAdService::Show("rewardedVideo", record);
    Pass(15.1f);
    EngineAdService::Show("", record);
    EXPECT_FALSE(AdvertOverlay::Model().CanSkip());
    AdvertOverlay::Close();
    // Four shows give four results in call order: one too early, one skipped, one run to its end,
    // and one closed, which counts as Finished too.
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed, ShowResult::Skipped, ShowResult::Finished,
                                                ShowResult::Finished}));
    // Its adverts are not the advertising module's: no module notice.
    EXPECT_TRUE(notices.empty());
}

}  // namespace
