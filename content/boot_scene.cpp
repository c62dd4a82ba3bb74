#include "content/boot_scene.h"

#include "content/advert_screen.h"
#include "content/consent_screen.h"
#include "content/dev_panel.h"
#include "content/notification_toast_screen.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/static_state.h"
#include "game/ads/adman.h"
#include "game/localisation/language_setter.h"
#include "game/localisation/sentences_reader.h"
#include "game/race/session_data.h"
#include "game/services/analytics_manager.h"
#include "game/services/capture_screenshot.h"
#include "game/services/game_services_manager.h"
#include "game/services/mobile_services_initializer.h"
#include "game/settings/saved_driving_settings.h"
#include "platform/ads/advertising.h"

namespace content {
namespace {

// Game time between two interstitials, and before the first. A quick race takes one to two minutes,
// so three minutes means an advert every second or third race at most, the pace of the free racers
// players keep; at the ad manager's own half-minute every race ended in one.
constexpr float INTERSTITIAL_INTERVAL_SECONDS = 180.0f;

}  // namespace

void BuildTranslationTable(engine::Scene& scene) {
    scene.CreateObject("SentencesReader").AddComponent<game::SentencesReader>();
    // Listening before the reader loads its table, at the reader's first frame.
    scene.CreateObject("LanguageSetter").AddComponent<game::LanguageSetter>();
}

// The services of the whole run, each on its own root object so each can survive scene loads alone.
// The ad manager opens the menu once consent is settled: at once (after its short wait) for a player
// who has answered, after the consent screen for one who never has.
void RegisterBootScene() {
    // Installed with the scenes rather than when the boot scene is built: a headless race starts in a
    // track scene without booting, and its cars keep their settings through the store too.
    game::DrivingSettingsStore::Install(&game::SavedDrivingSettings::Instance());
    engine::SceneManager::Register(BOOT_SCENE, [](engine::Scene& scene) {
        // A fresh process's first boot starts from the initial state, before any service sets its instance
        // pointer. A run that reset and then set itself up (a seed, a listener), and a return to boot,
        // keep what is set: the services of the first boot still stand.
        engine::StaticState::ResetAllOnce();
        // A new play session: its race count starts again from 0.
        scene.CreateObject("SessionData").AddComponent<game::SessionData>();
        scene.CreateObject("MobileServicesInitializer").AddComponent<game::MobileServicesInitializer>();
        BuildTranslationTable(scene);
        scene.CreateObject("AnalyticsManager").AddComponent<game::AnalyticsManager>();
        scene.CreateObject("GameServicesManager").AddComponent<game::GameServicesManager>();
        BuildNotificationToast(scene);
        scene.CreateObject("AdvertisingModule").AddComponent<platform::AdvertisingModule>();
        auto& adman = scene.CreateObject("Adman").AddComponent<game::Adman>();
        adman.nextSceneName = MAIN_MENU_SCENE;
        adman.interstitialsTime = INTERSTITIAL_INTERVAL_SECONDS;
        BuildConsentScreen(scene);
        BuildAdvertScreen(scene, DeveloperPanelEnabled());
        scene.CreateObject("CaptureScreenshot").AddComponent<game::CaptureScreenshot>();
    });
}

}  // namespace content
