#include "content/boot_scene.h"

#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "game/localisation/language_setter.h"
#include "game/localisation/sentences_reader.h"
#include "game/race/session_data.h"
#include "game/services/analytics_manager.h"
#include "game/services/capture_screenshot.h"
#include "game/services/game_services_manager.h"
#include "game/services/mobile_services_initializer.h"
#include "game/settings/saved_driving_settings.h"
#include "game/ui/load_next.h"

namespace content {

// The services of the whole run, each on its own root object so each can survive scene loads alone.
// Until the game has an ad manager (which opens the menu once consent is settled), the boot scene
// opens the menu itself once the services have started.
void RegisterBootScene() {
    // Installed with the scenes rather than when the boot scene is built: a headless race starts in a
    // track scene without booting, and its cars keep their settings through the store too.
    game::DrivingSettingsStore::Install(&game::SavedDrivingSettings::Instance());
    engine::SceneManager::Register(BOOT_SCENE, [](engine::Scene& scene) {
        // A new play session: its race count starts again from 0.
        scene.CreateObject("SessionData").AddComponent<game::SessionData>();
        scene.CreateObject("MobileServicesInitializer").AddComponent<game::MobileServicesInitializer>();
        scene.CreateObject("SentencesReader").AddComponent<game::SentencesReader>();
        // Listening before the reader loads its table, at the reader's first frame.
        scene.CreateObject("LanguageSetter").AddComponent<game::LanguageSetter>();
        scene.CreateObject("AnalyticsManager").AddComponent<game::AnalyticsManager>();
        scene.CreateObject("GameServicesManager").AddComponent<game::GameServicesManager>();
        scene.CreateObject("CaptureScreenshot").AddComponent<game::CaptureScreenshot>();
        auto& next = scene.CreateObject("LoadMenu").AddComponent<game::LoadNext>();
        next.sceneName = MAIN_MENU_SCENE;
        next.time = BOOT_TO_MENU_SECONDS;
    });
}

}  // namespace content
