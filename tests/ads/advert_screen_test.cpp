// The adverts as widgets on the topmost canvas, kept in step with the advertising module.

#include "game/ads/advert_screen.h"

#include "ads/ads_fixture.h"
#include "content/advert_screen.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/toggle.h"
#include "game/ads/native_alert_screen.h"
#include "game/ads/vondrel_consent_manager.h"

namespace {

using platform::AdKind;
using platform::AdvertOverlay;

// Each test starts in Menu with data privacy consent given, adverts preloaded and the advert
// canvas standing in the persistent scene. Tests change the advertising module or click a widget,
// let a frame pass so the canvas catches up, then look widgets up by their path below
// AdvertCanvas.
class AdvertScreenTest : public testsupport::AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        // Has to come before Boot: with the question unanswered, start-up stops at the consent
        // screen and the check for Menu below would fail.
        platform::Consent::GrantDataPrivacyConsent();
        Boot(true, [](engine::Scene& scene) { content::BuildAdvertScreen(scene); });
        Seconds(1.1f);
        ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "Menu");
        Seconds(1.0f);  // the preloaded adverts arrive
    }

    // The widget at `path` under the advert canvas, which lives on in the persistent scene.
    static engine::SceneObject* Widget(const std::string& path) {
        return engine::SceneManager::Persistent().Find("AdvertCanvas/" + path);
    }
    // A widget that does not exist counts as not shown, and so does one whose parent is inactive.
    // A false result therefore does not prove that the path is right.
    static bool Shown(const std::string& path) {
        engine::SceneObject* object = Widget(path);
        return object != nullptr && object->ActiveInHierarchy();
    }
    // A missing widget gives a marker text holding its path, so the comparison fails with a
    // readable message. A widget that exists must carry a Text, since that pointer is not checked.
    static std::string TextOf(const std::string& path) {
        engine::SceneObject* object = Widget(path);
        return object != nullptr ? object->GetComponent<engine::Text>()->text : "<missing " + path + ">";
    }
    // Neither the widget nor its button is checked for null, so assert that the advert or dialog
    // is shown before calling this.
    static engine::Button& ButtonOf(const std::string& path) {
        return *Widget(path)->GetComponent<engine::Button>();
    }
};

TEST_F(AdvertScreenTest, ARewardedVideoCountsDownOverAStillGameAndSkipGrantsNothing) {
    EXPECT_FALSE(Shown("Advert"));
    testsupport::TestOffer& offer =
        engine::SceneManager::Active().CreateObject("Offer").AddComponent<testsupport::TestOffer>();
    Frame();
    offer.Ask();
    Frame();
    ASSERT_TRUE(Shown("Advert"));
    EXPECT_TRUE(Shown("Advert/AdSkipButton"));
    EXPECT_FALSE(Shown("Advert/AdCloseButton"));
    EXPECT_TRUE(Shown("Advert/RewardHint"));
    EXPECT_EQ(TextOf("Advert/Face/Placement"), "AdMob  -  Default");
    const double gameTime = engine::Time::GameTime();
    // The video lasts 15 seconds, so after 5 the countdown reads 10. The advert must count real
    // time, because game time is expected not to move at all meanwhile.
    Seconds(5.0f);
    EXPECT_EQ(TextOf("Advert/Countdown/Seconds"), "10");
    EXPECT_EQ(engine::Time::GameTime(), gameTime) << "the game stands still under the advert";

    ASSERT_TRUE(ButtonOf("Advert/AdSkipButton").Click());
    Frame();
    EXPECT_FALSE(Shown("Advert"));
    // Skipping is reported to analytics once but pays nothing out, and it must also set the time
    // scale back to 1.
    EXPECT_EQ(offer.grants, 0);
    EXPECT_EQ(CountEvents({"Adman", "Rewarded Ad Skipped", "AdMob"}), 1);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // One more frame is needed to see the clock move again; the restored time scale alone would
    // not prove it.
    Frame();
    EXPECT_GT(engine::Time::GameTime(), gameTime);
}

TEST_F(AdvertScreenTest, AnInterstitialClosesWithItsCloseButtonAndTheScreenSurvivesSceneLoads) {
    // Loading the scene again would destroy a canvas that belonged to Menu, so finding the widgets
    // afterwards shows that they live outside it.
    engine::SceneManager::LoadScene("Menu");
    Seconds(30.0f);
    ASSERT_NE(game::Adman::instance, nullptr);
    game::Adman::instance->ShowInterstitial();
    Frame();
    ASSERT_TRUE(Shown("Advert"));
    EXPECT_TRUE(Shown("Advert/AdCloseButton"));
    EXPECT_FALSE(Shown("Advert/AdSkipButton"));
    EXPECT_FALSE(Shown("Advert/RewardHint"));
    ASSERT_TRUE(ButtonOf("Advert/AdCloseButton").Click());
    Frame();
    EXPECT_FALSE(Shown("Advert"));
    // An interstitial has no skipped outcome: closing it by hand counts as completed.
    EXPECT_EQ(CountEvents({"Adman", "Interstitial Ad Completed", "AdMob"}), 1);
}

TEST_F(AdvertScreenTest, TheBannerShowsWithTheModulesAndGivesWayToAFullScreenAdvert) {
    EXPECT_FALSE(Shown("Banner"));
    Seconds(game::Adman::BANNER_DELAY_SECONDS);
    EXPECT_TRUE(Shown("Banner"));
    // Asks the module directly instead of going through Adman, so the widgets have to follow the
    // module's state and not the caller.
    platform::Advertising::ShowRewardedAd();
    Frame();
    EXPECT_FALSE(Shown("Banner"));
    AdvertOverlay::Complete();
    Frame();
    // Nobody asks for the banner again. It was only covered while the full-screen advert was open,
    // and returns once that has ended.
    EXPECT_TRUE(Shown("Banner"));
    platform::Advertising::HideBannerAd();
    Frame();
    EXPECT_FALSE(Shown("Banner"));
}

TEST_F(AdvertScreenTest, TheNativeAlertShowsItsTextsAndItsButtonAnswersIt) {
    EXPECT_FALSE(Shown("NativeAlert"));
    // The first argument is the title and the second the message. With no button list the alert
    // gets a single button captioned OK.
    platform::NativeAlert::Show("Advertising Consent Revoked.", "Privacy");
    Frame();
    ASSERT_TRUE(Shown("NativeAlert"));
    EXPECT_EQ(TextOf("NativeAlert/Panel/Title"), "Advertising Consent Revoked.");
    EXPECT_EQ(TextOf("NativeAlert/Panel/Message"), "Privacy");
    EXPECT_EQ(TextOf("NativeAlert/Panel/AlertOkButton/Caption"), "OK");
    // A newer alert takes the place of the one showing.
    platform::NativeAlert::Show("Loading Ad", "Ads", {"Wait"});
    Frame();
    EXPECT_EQ(TextOf("NativeAlert/Panel/Title"), "Loading Ad");
    EXPECT_EQ(TextOf("NativeAlert/Panel/AlertOkButton/Caption"), "Wait");
    // No button has index -1, so reading 0 later proves that the handler ran and got the first
    // button.
    int answered = -1;
    platform::NativeAlert::OnAnswered.Add(&answered, [&answered](int index) { answered = index; });
    ASSERT_TRUE(ButtonOf("NativeAlert/Panel/AlertOkButton").Click());
    Frame();
    EXPECT_EQ(answered, 0);
    EXPECT_FALSE(Shown("NativeAlert"));
    // The handler holds a reference to a local variable and the event outlives this test, so it
    // has to be removed before returning.
    platform::NativeAlert::OnAnswered.Remove(&answered);
}

}  // namespace

namespace {

// The package's own consent dialog, opened by a scene control, answered through its widgets.
TEST_F(AdvertScreenTest, ThePackageConsentDialogIsAnsweredThroughItsWidgets) {
    auto& manager =
        engine::SceneManager::Active().CreateObject("Vondrel").AddComponent<game::VondrelConsentManager>();
    Frame();
    manager.ShowConsentDialog();
    Frame();
    ASSERT_TRUE(Shown("ConsentDialog"));
    EXPECT_EQ(TextOf("ConsentDialog/Panel/Title"), "PRIVACY");
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // test for the opening words.
    EXPECT_EQ(TextOf("ConsentDialog/Panel/TextAbove").rfind("I hereby give my consent", 0), 0u);
    EXPECT_EQ(TextOf("ConsentDialog/Panel/TextBelow").rfind("By checking the box", 0), 0u);
    EXPECT_EQ(TextOf("ConsentDialog/Panel/ConsentDialogToggle/Label"), "NO");
    EXPECT_EQ(TextOf("ConsentDialog/Panel/ConsentDialogButton/Caption"), "DONE");

    auto* toggle = Widget("ConsentDialog/Panel/ConsentDialogToggle")->GetComponent<engine::Toggle>();
    ASSERT_TRUE(toggle->Click());
    // The manager follows the toggle at once, before the dialog is confirmed with its button.
    EXPECT_TRUE(manager.isGranted);
    EXPECT_EQ(TextOf("ConsentDialog/Panel/ConsentDialogToggle/Label"), "YES");

    ASSERT_TRUE(ButtonOf("ConsentDialog/Panel/ConsentDialogButton").Click());
    Frame();
    EXPECT_FALSE(Shown("ConsentDialog"));
    // SetUp answered only the data privacy question, so this global answer can come only from the
    // dialog.
    EXPECT_EQ(platform::Consent::GlobalConsent(), platform::ConsentStatus::Granted);
}

}  // namespace
