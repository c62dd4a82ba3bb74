#pragma once
// A boot scene with the translation reader, the advertising module, the ad manager and (optionally) the
// consent screen, over a fresh data folder and simulated networks with known timings: a load fills after
// 1 s, an interstitial runs 5 s, a rewarded video 15 s, auto-loading off. Time passes in 0.02 s frames.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/engine_loop.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/static_state.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/ads/adman.h"
#include "game/ads/ads_consent_manager.h"
#include "game/ads/vondrel_consent_manager.h"
#include "game/localisation/sentences_reader.h"
#include "game/services/analytics_manager.h"
#include "platform/ads/advert_overlay.h"
#include "platform/ads/advertising.h"
#include "platform/ads/consent.h"
#include "platform/ads/consent_dialog.h"
#include "platform/ads/engine_ad_service.h"
#include "platform/ads/native_alert.h"
#include "platform/ads/simulated_networks.h"
#include "platform/analytics.h"
#include "progression/test_data_folder.h"

namespace testsupport {

// Fifty frames make a second. Waits in the tests stay 0.1 s, or five frames, clear of an expected
// moment so that a frame more or less does not matter.
inline constexpr float FRAME_SECONDS = 0.02f;

// The consent screen's widgets, as a scene would wire them.
struct ConsentScreen {
    // These stay null until BuildConsentScreen runs, and the scene owns the objects. They may be
    // used only while the boot scene is open.
    game::AdsConsentManager* manager = nullptr;
    engine::SceneObject* panel = nullptr;
    engine::Text* consent = nullptr;
    engine::Text* description = nullptr;
    engine::Toggle* toggle = nullptr;
    engine::Text* toggleLabel = nullptr;
    engine::Button* done = nullptr;
    engine::Text* doneLabel = nullptr;
    engine::Button* language = nullptr;
    engine::Text* languageLabel = nullptr;
};

// A rewarded offer as every screen writes one: armed when it asks, granting only while armed.
class TestOffer : public engine::Component {
public:
    bool active = false;
    int grants = 0;

    void Ask() {
        // Armed before the request goes out, so a reward raised at any point afterwards finds the
        // offer ready. It stays armed if there is no manager.
        active = true;
        if (game::Adman::instance != nullptr) game::Adman::instance->ShowRewardedAd();
    }
    void GetReward() {
        // The event reaches every enabled offer and can be raised twice for one video. Disarming
        // on the first call keeps the count at one grant for each Ask.
        if (!active) return;
        active = false;
        ++grants;
    }
    // Subscribing on enable and unsubscribing on disable means a disabled offer hears no rewards.
    void OnEnable() override { game::Adman::OnGetReward.Add<&TestOffer::GetReward>(this); }
    void OnDisable() override { game::Adman::OnGetReward.Remove<&TestOffer::GetReward>(this); }
};

class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        platform::SimulatedNetworks::Configure(TestSettings());
    }
    void TearDown() override { ResetAll(); }

    static void ResetAll() {
        engine::EngineLoop::Reset();
        engine::StaticState::ResetAll();
    }

    static platform::AdNetworkSettings TestSettings() {
        platform::AdNetworkSettings settings;
        settings.fillDelaySeconds = 1.0f;
        settings.fill = true;
        settings.interstitialSeconds = 5.0f;
        settings.rewardedSeconds = 15.0f;
        // Off, so that reloads seen in a test come from the manager, an adapter or the test
        // itself. Tests of the automatic mode switch it on before booting.
        settings.autoLoading = platform::AutoAdLoadingMode::None;
        settings.engineAdsGameId = "test-game";
        return settings;
    }

    // Registers "Boot" (built by `extra` after the standard objects) and an empty "Menu", and loads Boot.
    void Boot(bool withConsentScreen = true, const std::function<void(engine::Scene&)>& extra = {}) {
        // The builder runs when the scene loads, so it keeps its own copy of extra. The pointers
        // are set before extra is called, which lets a test change adman's settings there.
        engine::SceneManager::Register("Boot", [this, withConsentScreen, extra](engine::Scene& scene) {
            reader = &scene.CreateObject("Reader").AddComponent<game::SentencesReader>();
            scene.CreateObject("AdsModule").AddComponent<platform::AdvertisingModule>();
            adman = &scene.CreateObject("Adman").AddComponent<game::Adman>();
            adman->nextSceneName = "Menu";
            if (withConsentScreen) BuildConsentScreen(scene);
            if (extra) extra(scene);
        });
        engine::SceneManager::Register("Menu", [](engine::Scene&) {});
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Boot"));
        Frame();
    }

    // Wired before it wakes up, as a scene builder does, also when added to a running scene.
    void BuildConsentScreen(engine::Scene& scene) {
        // Needed because the manager is added before its fields are filled in. In a running scene
        // it would otherwise wake with null widgets.
        engine::Scene::Batch batch(scene);
        engine::SceneObject& root = scene.CreateObject("Consent");
        screen.panel = &scene.CreateObject("TermsAndConditions", &root);
        screen.consent = &scene.CreateObject("ConsentText", screen.panel).AddComponent<engine::Text>();
        screen.description =
            &scene.CreateObject("DescriptionText", screen.panel).AddComponent<engine::Text>();
        engine::SceneObject& toggle = scene.CreateObject("AcceptToggle", screen.panel);
        screen.toggle = &toggle.AddComponent<engine::Toggle>();
        screen.toggleLabel = &scene.CreateObject("Label", &toggle).AddComponent<engine::Text>();
        engine::SceneObject& done = scene.CreateObject("DoneButton", screen.panel);
        screen.done = &done.AddComponent<engine::Button>();
        screen.doneLabel = &scene.CreateObject("Label", &done).AddComponent<engine::Text>();
        engine::SceneObject& language = scene.CreateObject("LanguageButton", screen.panel);
        screen.language = &language.AddComponent<engine::Button>();
        screen.languageLabel = &scene.CreateObject("Label", &language).AddComponent<engine::Text>();
        // Starts hidden, so an active panel means that the manager opened it.
        screen.panel->SetActive(false);

        screen.manager = &root.AddComponent<game::AdsConsentManager>();
        screen.manager->termsAndCond = screen.panel;
        screen.manager->consentText = screen.consent;
        screen.manager->descriptionText = screen.description;
        screen.manager->toggleAccept = screen.toggle;
        screen.manager->toggleAcceptText = screen.toggleLabel;
        screen.manager->btnDone = screen.done;
        screen.manager->btnDoneText = screen.doneLabel;
        screen.manager->btnChangeLanguage = screen.language;
        screen.manager->btnChangeLanguageText = screen.languageLabel;
    }

    // Boots with an answered consent and runs until the menu is open, so adverts can be asked for.
    void BootIntoMenu() {
        platform::Consent::GrantDataPrivacyConsent();
        Boot();
        // 55 frames, just past the one-second consent wait. The preloads have started by then but
        // need about another second, so a test that wants a ready advert must wait for it.
        Seconds(1.1f);
        ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "Menu");
    }

    static void Frame() { engine::EngineLoop::Frame(FRAME_SECONDS); }
    static void Seconds(float seconds) {
        // Rounded rather than cut off, because 0.02 has no exact float value: 1.1 / 0.02 may come
        // out just under 55, and truncation would then lose a frame.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / FRAME_SECONDS)); i < n; ++i) Frame();
    }

    static bool Showing(platform::AdKind kind) {
        return platform::AdvertOverlay::IsOpen() && platform::AdvertOverlay::Model().kind == kind;
    }

    // Category, action and label of every analytics event so far.
    std::vector<std::vector<std::string>> Analytics() const {
        std::vector<std::vector<std::string>> events;
        std::string text = folder.Content(platform::Analytics::FILE_NAME);
        std::size_t start = 0;
        // One JSON object to a line. Only text ended by a newline is parsed, so an unfinished last
        // line is left out, and an empty log gives no events.
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
            nlohmann::json line = nlohmann::json::parse(text.substr(start, end - start));
            const nlohmann::json& params = line["params"];
            events.push_back(
                {line["event"].get<std::string>(), params.value("action", ""), params.value("label", "")});
        }
        return events;
    }
    int CountEvents(const std::vector<std::string>& event) const {
        int count = 0;
        // All three parts must match exactly, including case. The log is read again on each call,
        // so the count covers everything logged up to now.
        for (const auto& e : Analytics()) count += e == event ? 1 : 0;
        return count;
    }

    // Declared first, so it is built before the other members and destroyed after them. It exists
    // before SetUp runs and still exists during TearDown.
    TestDataFolder folder;
    game::SentencesReader* reader = nullptr;
    game::Adman* adman = nullptr;
    ConsentScreen screen;
};

}  // namespace testsupport
