// Adverts where the game's own scenes put them: an interstitial on the menu the results lead back to,
// the "Loading Ad" wait for a rewarded video asked for before it has loaded, and the developer's advert
// test panel, built only for a developer run and opened with F9.

#include <string>

#include "content/boot_scene.h"
#include "content/dev_panel.h"
#include "content/scene_registry.h"
#include "engine/input.h"
#include "engine/prefs.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ads/adman.h"
#include "game/ads/vondrel_consent_manager.h"
#include "game/progression/serialization_manager.h"
#include "game/services/analytics_manager.h"
#include "game/services/races_finished.h"
#include "platform/ads/ad_network_settings.h"
#include "platform/ads/advert_overlay.h"
#include "platform/ads/advertising.h"
#include "platform/ads/consent.h"
#include "platform/ads/consent_dialog.h"
#include "platform/ads/engine_ad_service.h"
#include "platform/ads/native_alert.h"
#include "platform/ads/simulated_networks.h"
#include "ui/game_fixture.h"

namespace {

using platform::AdKind;
using platform::AdvertOverlay;

constexpr int FRAMES_PER_SECOND = 50;

class AdvertPlacementTest : public GameTest {
protected:
    void TearDown() override {
        content::EnableDeveloperPanel(false);
        GameTest::TearDown();
    }

    // The game's own scenes, for a player who has answered the consent question and is past the tutorial
    // and the first races, up to the menu.
    void BootIntoMenu(float fillDelaySeconds = 1.0f) {
        game::SerializationManager::SaveFile("tutorial_currentState", 3);
        engine::Prefs::SetInt(game::RacesFinished::KEY, game::RacesFinished::NEW_PLAYER_RACES + 1);
        platform::AdNetworkSettings settings = platform::AdNetworkSettings::Load();
        settings.fillDelaySeconds = fillDelaySeconds;
        platform::SimulatedNetworks::Configure(settings);
        platform::Consent::GrantDataPrivacyConsent();
        content::RegisterScenes();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(content::BOOT_SCENE));
        Frames(FRAMES_PER_SECOND + 10);
        ASSERT_EQ(engine::SceneManager::ActiveSceneName(), content::MAIN_MENU_SCENE);
        adman = game::Adman::instance;
        ASSERT_NE(adman, nullptr);
    }

    static void OpenScene(const char* name) {
        engine::SceneManager::LoadScene(name);
        Frames(2);
        ASSERT_EQ(engine::SceneManager::ActiveSceneName(), name);
    }

    // Game time stands still under an advert, so waits are counted in frames.
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds * FRAMES_PER_SECOND) + 1); }

    static bool Showing(AdKind kind) {
        return AdvertOverlay::IsOpen() && AdvertOverlay::Model().kind == kind;
    }

    static void PressKey(engine::KeyCode key) {
        engine::Input::SetKey(key, true);
        Frames(1);
        engine::Input::SetKey(key, false);
        Frames(1);
    }

    // An object of the persistent layers over the game (the advert canvas), inactive ones too.
    static engine::SceneObject* Overlay(const std::string& path) {
        engine::SceneObject* canvas = engine::SceneManager::Persistent().Find("AdvertCanvas");
        return canvas != nullptr ? canvas->Find(path) : nullptr;
    }
    static bool Shown(const std::string& path) {
        engine::SceneObject* object = Overlay(path);
        return object != nullptr && object->ActiveInHierarchy();
    }
    static std::string TextOf(const std::string& path) {
        engine::SceneObject* object = Overlay(path);
        return object != nullptr ? object->GetComponent<engine::Text>()->text : "<missing " + path + ">";
    }
    static void Press(engine::Scene& scene, const std::string& path) {
        engine::SceneObject* object = scene.Find(path);
        ASSERT_NE(object, nullptr) << path;
        ASSERT_TRUE(object->GetComponent<engine::Button>()->Click()) << path;
        Frames(1);
    }
    static void PressOverlay(const std::string& path) {
        engine::SceneObject* object = Overlay(path);
        ASSERT_NE(object, nullptr) << path;
        ASSERT_TRUE(object->GetComponent<engine::Button>()->Click()) << path;
        Frames(1);
    }

    game::Adman* adman = nullptr;
};

TEST_F(AdvertPlacementTest, BackFromTheResultsTheMenuShowsOneInterstitialPerInterval) {
    BootIntoMenu();
    // The menu the game opens on asks for none, however long the player stays.
    Seconds(adman->interstitialsTime + 1.0f);
    EXPECT_FALSE(AdvertOverlay::IsOpen());

    OpenScene("Menu");
    ASSERT_TRUE(Showing(AdKind::Interstitial));
    AdvertOverlay::Close();
    Frames(2);
    // A second race back within the interval: the gate keeps the menu clear.
    OpenScene("Menu");
    EXPECT_FALSE(AdvertOverlay::IsOpen());

    Seconds(adman->interstitialsTime);
    OpenScene("Menu");
    EXPECT_TRUE(Showing(AdKind::Interstitial));
}

TEST_F(AdvertPlacementTest, AVideoAskedForBeforeItHasLoadedShowsTheLoadingWaitUntilItPlays) {
    constexpr float FILL_DELAY = 8.0f;
    BootIntoMenu(FILL_DELAY);
    engine::Scene& menu = engine::SceneManager::Active();
    Press(menu, "MenuCanvas/QuickRaceButton");
    Press(menu, "MenuCanvas/PolePosition/Panel/PoleVideoButton");

    EXPECT_FALSE(AdvertOverlay::IsOpen());
    ASSERT_TRUE(platform::NativeAlert::IsShowing());
    EXPECT_EQ(platform::NativeAlert::Current()->title, "Loading Ad");
    EXPECT_TRUE(Shown("AdLoading/Panel"));
    EXPECT_TRUE(Shown("NativeAlert"));

    // The player dismisses the alert; the wait stays on screen until the video comes.
    PressOverlay("NativeAlert/Panel/AlertOkButton");
    EXPECT_FALSE(platform::NativeAlert::IsShowing());
    EXPECT_TRUE(Shown("AdLoading/Panel"));
    Seconds(FILL_DELAY);
    EXPECT_TRUE(Showing(AdKind::Rewarded));
    EXPECT_FALSE(Shown("AdLoading/Panel"));
}

TEST_F(AdvertPlacementTest, TheLoadingAlertLeftStandingGoesWhenTheVideoPlays) {
    BootIntoMenu(5.0f);
    adman->ShowRewardedAd();
    ASSERT_TRUE(platform::NativeAlert::IsShowing());
    Seconds(5.0f);
    ASSERT_TRUE(Showing(AdKind::Rewarded));
    EXPECT_FALSE(platform::NativeAlert::IsShowing());
    EXPECT_FALSE(Shown("NativeAlert"));
}

TEST_F(AdvertPlacementTest, APlayersGameHasNoAdvertTestPanelEvenOnF9) {
    BootIntoMenu();
    PressKey(engine::KeyCode::F9);
    EXPECT_EQ(Overlay("AdmanButtons"), nullptr);
    EXPECT_NE(Overlay("AdLoading"), nullptr);
}

TEST_F(AdvertPlacementTest, TheDeveloperPanelOpensOnF9AndDrivesTheAdManager) {
    content::EnableDeveloperPanel(true);
    BootIntoMenu();
    const std::string panel = "AdmanButtons/AdmanButtonsPanel";
    ASSERT_NE(Overlay(panel), nullptr);
    EXPECT_FALSE(Shown(panel));
    PressKey(engine::KeyCode::F9);
    ASSERT_TRUE(Shown(panel));
    EXPECT_EQ(TextOf(panel + "/ConsentStatus"), "Consent: granted");

    PressOverlay(panel + "/DevShowBannerButton");
    EXPECT_TRUE(platform::Advertising::Banner().shown);
    PressOverlay(panel + "/DevHideBannerButton");
    EXPECT_FALSE(platform::Advertising::Banner().shown);

    // The interstitial goes through the gate like any other: closed in the first interval.
    PressOverlay(panel + "/DevInterstitialButton");
    EXPECT_FALSE(AdvertOverlay::IsOpen());
    Seconds(adman->interstitialsTime);
    PressOverlay(panel + "/DevInterstitialButton");
    ASSERT_TRUE(Showing(AdKind::Interstitial));
    AdvertOverlay::Close();
    Frames(2);

    // Each rewarded video watched to the end counts once; a skipped one does not.
    for (bool watched : {true, false, true}) {
        Seconds(2.0f);  // the next one loads
        PressOverlay(panel + "/DevRewardedButton");
        ASSERT_TRUE(Showing(AdKind::Rewarded));
        watched ? AdvertOverlay::Complete() : AdvertOverlay::Skip();
        Frames(2);
    }
    EXPECT_EQ(TextOf(panel + "/Reward"), "2");

    PressOverlay(panel + "/DevCloseButton");
    EXPECT_FALSE(Shown(panel));
    PressKey(engine::KeyCode::F9);
    EXPECT_TRUE(Shown(panel));
    PressKey(engine::KeyCode::F9);
    EXPECT_FALSE(Shown(panel));
}

}  // namespace
