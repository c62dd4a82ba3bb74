// One call puts every hub of static state back to a fresh process's: each hub is dirtied the way a race,
// the menus or a test leave it, then engine::StaticState::ResetAll must bring it back. A hub whose header
// forgets its registrar keeps its dirt and fails its row. A second check reads the headers: a new piece
// of static state in a header with no registrar is named before it can leak between tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/data_folder.h"
#include "engine/device.h"
#include "engine/log.h"
#include "engine/render/render_settings.h"
#include "engine/screen_capture.h"
#include "engine/static_state.h"
#include "engine/temp_folder.h"
#include "game/ads/adman.h"
#include "game/ads/ads_consent_manager.h"
#include "game/ads/video_purchase.h"
#include "game/ads/vondrel_consent_manager.h"
#include "game/audio/car_sounds.h"
#include "game/audio/sound_manager.h"
#include "game/localisation/msg_manager.h"
#include "game/localisation/sentences_reader.h"
#include "game/progression/car_selection.h"
#include "game/progression/gui_manager.h"
#include "game/progression/item_info.h"
#include "game/progression/serialization_manager.h"
#include "game/progression/shop_requests.h"
#include "game/progression/stage_manager.h"
#include "game/progression/upgrade_manager.h"
#include "game/race/camera_manager.h"
#include "game/race/game_events_manager.h"
#include "game/race/go_finder.h"
#include "game/race/per_session_vars.h"
#include "game/race/pole_position_reward.h"
#include "game/race/race_events.h"
#include "game/race/race_manager.h"
#include "game/race/rank_manager.h"
#include "game/race/stat_reward_setter.h"
#include "game/race/stats_request.h"
#include "game/race/time_trial.h"
#include "game/services/analytics_manager.h"
#include "game/services/game_services_manager.h"
#include "game/services/on_enable_show_rate.h"
#include "game/services/rate_me_manager.h"
#include "game/settings/new_control_tutorial_manager.h"
#include "game/settings/settings_manager.h"
#include "game/ui/coins_panels.h"
#include "game/ui/controls_card.h"
#include "game/ui/race_ui.h"
#include "game/ui/season_setter.h"
#include "game/ui/story_manager.h"
#include "game/ui/tutorial_manager.h"
#include "game/vehicle/blur_manager.h"
#include "game/vehicle/car_collisions.h"
#include "game/vehicle/collision_penalty.h"
#include "game/vehicle/input_info.h"
#include "game/vehicle/race_link.h"
#include "game/vehicle/waypoint_seeker.h"
#include "platform/ads/advert_overlay.h"
#include "platform/ads/advertising.h"
#include "platform/ads/consent_dialog.h"
#include "platform/ads/engine_ad_service.h"
#include "platform/ads/native_alert.h"
#include "platform/ads/simulated_networks.h"
#include "platform/analytics.h"
#include "platform/game_services.h"
#include "platform/mobile_services.h"
#include "platform/notifications/local_notifications.h"

namespace {

using namespace game;

// The key of the table's subscriptions.
int listener;

// Args is deduced from the event's own type, so one helper serves events of every signature. The
// handler takes its arguments by value and does nothing with them: the subscription exists just so
// that Empty() turns false until a reset drops it.
template <class... Args>
void Listen(engine::Event<Args...>& event) {
    // The address of the shared int identifies the subscriber. Using one key for the whole table
    // is enough, because the rows ask whether an event has any listener and not which one.
    event.Add(&listener, [](Args...) {});
}

// An instance pointer that points somewhere: the hubs only compare and clear them, never follow them.
template <class T>
T* Somewhere() {
    // Each T gets its own static buffer, so the address is non-null and stays valid for the whole
    // process, even after the row that used it has returned. No T is constructed, which keeps
    // constructors with side effects out of the test; sizeof and alignas need T to be a complete
    // type, so its header must be included.
    alignas(T) static unsigned char storage[sizeof(T)];
    // The result may be stored and compared but not dereferenced, since no object lives in the
    // buffer.
    return reinterpret_cast<T*>(storage);
}

// One row of the table: a way to disturb a hub and a way to ask whether it is back to its start.
// The members are plain function pointers, which lambdas without captures convert to, so a row
// cannot carry state of its own. A row that sets both pointers to null checks the registration
// alone.
struct HubCase {
    // Has to match the name the hub registers under, letter for letter, as it is the key given to
    // IsRegistered. It also labels the row's failures.
    const char* name;
    // Has to change at least one thing that fresh looks at, or the first pass fails the row. Null
    // skips that pass after the registration check.
    void (*dirty)();  // leaves what a run leaves behind
    // Runs twice: it must answer false right after dirty and true after the reset. Null goes
    // together with a null dirty.
    bool (*fresh)();  // as a fresh process has it
};

// One row per registered hub. The data folder of the notifications hub is switched by the test: a
// hub that forgets its reset keeps the first folder's notification in memory.
const HubCase HUBS[] = {
    {"Adman", [] { Adman::instance = Somewhere<Adman>(), Listen(Adman::OnGetReward); },
     [] { return Adman::instance == nullptr && Adman::OnGetReward.Empty(); }},
    {"AdsConsentManager", [] { AdsConsentManager::Instance = Somewhere<AdsConsentManager>(); },
     [] { return AdsConsentManager::Instance == nullptr; }},
    {"AdvertOverlay",
     [] {
         // The test runs no frames, so nothing plays the overlay to its end between this call and
         // the two checks.
         platform::AdvertOverlay::Open(platform::AdKind::Rewarded, platform::AdNetwork::AdMob, "Default",
                                       5.0f, nullptr);
     },
     [] { return !platform::AdvertOverlay::IsOpen(); }},
    {"Advertising", [] { Listen(platform::Advertising::OnRewardedAdCompleted); },
     [] { return platform::Advertising::OnRewardedAdCompleted.Empty(); }},
    {"AdvertisingModule",
     [] { platform::AdvertisingModule::instance = Somewhere<platform::AdvertisingModule>(); },
     [] { return platform::AdvertisingModule::instance == nullptr; }},
    {"Analytics", [] { platform::Analytics::maxBytes = 300; },
     [] { return platform::Analytics::maxBytes == platform::Analytics::DEFAULT_MAX_BYTES; }},
    {"AnalyticsManager", [] { AnalyticsManager::instance = Somewhere<AnalyticsManager>(); },
     [] { return AnalyticsManager::instance == nullptr; }},
    {"BlurManager", [] { Listen(BlurManager::OnBlur), Listen(BlurManager::OffBlur); },
     [] { return BlurManager::OnBlur.Empty() && BlurManager::OffBlur.Empty(); }},
    {"CameraManager", [] { CameraManager::instance = Somewhere<CameraManager>(); },
     [] { return CameraManager::instance == nullptr; }},
    {"CarCollisions", [] { Listen(CarCollisions::OnContactBegan), Listen(CarCollisions::OnRearEndPenalty); },
     [] { return CarCollisions::OnContactBegan.Empty() && CarCollisions::OnRearEndPenalty.Empty(); }},
    {"CarSelection",
     [] { CarSelection::instance = Somewhere<CarSelection>(), Listen(CarSelection::OnChangeCar); },
     [] { return CarSelection::instance == nullptr && CarSelection::OnChangeCar.Empty(); }},
    // The voice count is private to the car sounds; the row checks the registration alone.
    {"CarSounds", nullptr, nullptr},
    {"CoinsPanels", [] { Listen(CoinsPanels::ShowCoins); }, [] { return CoinsPanels::ShowCoins.Empty(); }},
    {"CollisionPenalty", [] { Listen(CollisionPenalty::OnPenaltyStarted); },
     [] { return CollisionPenalty::OnPenaltyStarted.Empty(); }},
    {"ConsentDialogs",
     [] { platform::ConsentDialogs::Show(std::make_shared<platform::ConsentDialog>(), false); },
     [] { return !platform::ConsentDialogs::IsShowingAnyConsentDialog(); }},
    // The card on show is private to the card; the row checks the registration alone.
    {"ControlsCard", nullptr, nullptr},
    {"EngineAdService", [] { platform::EngineAdService::Initialize("test-game", true); },
     [] { return !platform::EngineAdService::IsInitialized(); }},
    {"GameEventsManager",
     [] { Listen(GameEventsManager::OnRaceEnded), Listen(GameEventsManager::OnBrakeZoneActive); },
     [] { return GameEventsManager::OnRaceEnded.Empty() && GameEventsManager::OnBrakeZoneActive.Empty(); }},
    {"GameServices", [] { Listen(platform::GameServices::OnUserLoginSucceeded); },
     [] { return platform::GameServices::OnUserLoginSucceeded.Empty(); }},
    {"GameServicesManager", [] { GameServicesManager::instance = Somewhere<GameServicesManager>(); },
     [] { return GameServicesManager::instance == nullptr; }},
    {"GoFinder", [] { GoFinder::isFound = true, Listen(GoFinder::OnFind); },
     [] { return !GoFinder::isFound && GoFinder::OnFind.Empty(); }},
    {"GuiManager", [] { Listen(GuiManager::OnChangeCoins), GuiManager::maxGasAmount = 3; },
     [] { return GuiManager::OnChangeCoins.Empty() && GuiManager::maxGasAmount == 10; }},
    {"InputInfo", [] { InputInfo::instance = Somewhere<InputInfo>(); },
     [] { return InputInfo::instance == nullptr; }},
    {"ItemInfo", [] { Listen(ItemInfo::OnSelectItem); }, [] { return ItemInfo::OnSelectItem.Empty(); }},
    {"LocalNotifications",
     [] {
         // Scheduled while the first temporary folder is the data folder; Pending is asked again
         // after the switch to the second one.
         platform::LocalNotifications::Schedule(engine::DateTime{2030, 1, 1, 12, 0, 0}, "Gas", "Full");
     },
     [] { return platform::LocalNotifications::Pending().empty(); }},
    {"MobileServices", [] { platform::MobileServices::Initialize(); },
     [] { return !platform::MobileServices::IsInitialized(); }},
    {"MsgManager", [] { Listen(MsgManager::OnShowMsg); }, [] { return MsgManager::OnShowMsg.Empty(); }},
    {"NativeAlert",
     [] { platform::NativeAlert::Show("Title", "Message"), Listen(platform::NativeAlert::OnAnswered); },
     [] { return !platform::NativeAlert::IsShowing() && platform::NativeAlert::OnAnswered.Empty(); }},
    {"NewControlTutorialManager", [] { NewControlTutorialManager::nobodyAtTheControls = true; },
     [] { return !NewControlTutorialManager::nobodyAtTheControls; }},
    {"OnEnableShowRate", [] { OnEnableShowRate::count = 4; }, [] { return OnEnableShowRate::count == 0; }},
    {"PerSessionVars", [] { PerSessionVars::duplicateCoins = 40; },
     [] { return PerSessionVars::duplicateCoins == 0; }},
    {"PolePositionReward",
     [] { PolePositionReward::poleReward = true, Listen(PolePositionReward::OnLoadLevel); },
     [] { return !PolePositionReward::poleReward && PolePositionReward::OnLoadLevel.Empty(); }},
    {"RaceEvents", [] { Listen(RaceEvents::OnStandingsChanged), Listen(RaceEvents::OnCountdownStep); },
     [] { return RaceEvents::OnStandingsChanged.Empty() && RaceEvents::OnCountdownStep.Empty(); }},
    {"RaceLink", [] { RaceLink::raceStarted = true, Listen(RaceLink::onPause); },
     [] { return !RaceLink::raceStarted && RaceLink::onPause.Empty(); }},
    {"RaceManager", [] { RaceManager::instance = Somewhere<RaceManager>(), RaceManager::seedOverride = 7; },
     [] { return RaceManager::instance == nullptr && !RaceManager::seedOverride; }},
    {"RaceUI", [] { RaceUI::instance = Somewhere<RaceUI>(); }, [] { return RaceUI::instance == nullptr; }},
    {"RankManager", [] { RankManager::instance = Somewhere<RankManager>(); },
     [] { return RankManager::instance == nullptr; }},
    {"RateMeManager", [] { RateMeManager::instance = Somewhere<RateMeManager>(); },
     [] { return RateMeManager::instance == nullptr; }},
    {"RenderSettings", [] { engine::RenderSettings::Current().radialBlur = 0.8f; },
     [] { return engine::RenderSettings::Current().radialBlur == 0.0f; }},
    {"ScreenCapture", [] { engine::ScreenCapture::Request("shot.png"); },
     [] { return !engine::ScreenCapture::Take().has_value(); }},
    {"SeasonSetter",
     [] { SeasonSetter::currentLevel = Somewhere<StageInfo>(), Listen(SeasonSetter::OpenPopup); },
     [] { return SeasonSetter::currentLevel == nullptr && SeasonSetter::OpenPopup.Empty(); }},
    {"SentencesReader",
     [] {
         // The comma operator runs the assignment and then the subscription as one statement. The
         // row's check joins both with &&, so a reset that undoes just one of them still fails.
         SentencesReader::instance = Somewhere<SentencesReader>(), Listen(SentencesReader::OnLoadDictionary);
     },
     [] { return SentencesReader::instance == nullptr && SentencesReader::OnLoadDictionary.Empty(); }},
    {"SerializationManager", [] { Listen(SerializationManager::OnSaveRefused); },
     [] { return SerializationManager::OnSaveRefused.Empty(); }},
    {"SettingsManager", [] { Listen(SettingsManager::OnChangeMusic); },
     [] { return SettingsManager::OnChangeMusic.Empty(); }},
    {"ShopRequests", [] { Listen(ShopRequests::OpenCoins), Listen(ShopRequests::OpenGas); },
     [] { return ShopRequests::OpenCoins.Empty() && ShopRequests::OpenGas.Empty(); }},
    {"SimulatedNetworks",
     [] {
         // Starts from the default settings and changes one field, so the row depends on no other
         // value.
         platform::AdNetworkSettings settings;
         // A marker value. The check asks that it is gone instead of naming the default, so the
         // default delay can change without touching this row, as long as it does not become 123.
         settings.fillDelaySeconds = 123.0f;
         platform::SimulatedNetworks::Configure(settings);
     },
     [] { return platform::SimulatedNetworks::Settings().fillDelaySeconds != 123.0f; }},
    {"SoundManager",
     [] {
         // Three values are disturbed, each different from what the check expects: a pointer
         // against null, 0.2 against 1.0 and 5 against 0. When a field is added here, add it to
         // the check as well, or its reset goes unnoticed.
         SoundManager::instance = Somewhere<SoundManager>();
         SoundManager::listenerVolume = 0.2f;
         SoundManager::nextPiece = 5;
     },
     [] {
         // Because of the &&, one disturbed field is enough to make this false in the first pass,
         // while after the reset all three must be back. The exact float comparison works because
         // 1.0 is a value to be assigned, not the result of a calculation.
         return SoundManager::instance == nullptr && SoundManager::listenerVolume == 1.0f &&
                SoundManager::nextPiece == 0;
     }},
    {"StageManager", [] { StageManager::isQuickRace = true, StageManager::reOpenSeason = true; },
     [] { return !StageManager::isQuickRace && !StageManager::reOpenSeason; }},
    {"StatRewardSetter", [] { StatRewardSetter::maxSpeed = true; },
     [] { return !StatRewardSetter::maxSpeed; }},
    {"StatsRequest", [] { Listen(StatsRequest::SetStats); }, [] { return StatsRequest::SetStats.Empty(); }},
    {"StoryManager", [] { StoryManager::instance = Somewhere<StoryManager>(); },
     [] { return StoryManager::instance == nullptr; }},
    {"TimeTrial", [] { TimeTrial::active = true, Listen(TimeTrial::OnLapTimed); },
     [] { return !TimeTrial::active && TimeTrial::OnLapTimed.Empty(); }},
    {"TutorialManager", [] { Listen(TutorialManager::OnChangeState); },
     [] { return TutorialManager::OnChangeState.Empty(); }},
    {"UpgradeManager", [] { Listen(UpgradeManager::OnStartUpgrade); },
     [] { return UpgradeManager::OnStartUpgrade.Empty(); }},
    {"VideoPurchase", [] { Listen(VideoPurchase::ShowVideo); },
     [] { return VideoPurchase::ShowVideo.Empty(); }},
    {"VondrelConsentManager", [] { VondrelConsentManager::Instance = Somewhere<VondrelConsentManager>(); },
     [] { return VondrelConsentManager::Instance == nullptr; }},
    {"WaypointSeeker", [] { WaypointSeeker::helperAmount = 0.7f, Listen(WaypointSeeker::OnChangeMode); },
     [] { return WaypointSeeker::helperAmount == 0.0f && WaypointSeeker::OnChangeMode.Empty(); }},
};

// Works in two passes over the table with one reset between them. All the hubs are dirty at the
// same moment and are checked after the whole reset has finished, so a hub whose reset disturbs
// another one is noticed too, which a reset after each row could miss.
TEST(StaticStateReset, ResetAllBringsEveryHubBackToAFreshProcess) {
    // Stays off while the rows run and is turned on again in the last line. The checks are
    // EXPECTs, which do not leave the test early, so that line is reached after a failed row as
    // well.
    engine::Log::SetEchoToStderr(false);
    // Both folders live until the end of the test, and the data folder is put back to its default
    // before they go out of scope.
    const test_support::TempFolder played;
    const test_support::TempFolder fresh;
    engine::DataFolder::SetPath(played.Path());
    // Clears what earlier tests in the same process left. Without it, old dirt could make fresh
    // answer false and hide a row whose dirty does nothing.
    engine::StaticState::ResetAll();

    for (const HubCase& hub : HUBS) {
        // Checked for every row, including those without functions. An unknown name is reported
        // and the loop goes on, so one run lists all the hubs that are missing.
        EXPECT_TRUE(engine::StaticState::IsRegistered(hub.name)) << hub.name;
        // Has to come after the registration check, which is all that such a row is there for.
        if (hub.dirty == nullptr) continue;
        hub.dirty();
        // Proves that the row can fail. The Analytics row, for example, sets maxBytes to 300: if
        // the default ever became 300 too, fresh would already be true here and the later check
        // would prove nothing.
        EXPECT_FALSE(hub.fresh()) << hub.name << ": the row leaves nothing to reset";
    }
    // The switch comes before the reset, so a hub that reads the data folder while or after it
    // resets finds the new folder and not the one the rows wrote to.
    engine::DataFolder::SetPath(fresh.Path());
    engine::StaticState::ResetAll();
    for (const HubCase& hub : HUBS) {
        // Tests fresh itself and not dirty, as this is the pointer about to be called.
        if (hub.fresh != nullptr) {
            EXPECT_TRUE(hub.fresh()) << hub.name << " kept what the run left";
        }
    }

    // Runs once more while the data folder is still the temporary one, so that anything the checks
    // changed in a registered hub is gone before the default folder returns and the next test
    // starts.
    engine::StaticState::ResetAll();
    engine::DataFolder::ResetToDefault();
    engine::Log::SetEchoToStderr(true);
}

// Static state a header declares: a static data member or a namespace-scope variable that is not a
// constant (an instance pointer, a flag, an event; `const T*` points to a constant but is not one).
// References are aliases of another hub's state, and functions are not state.
bool DeclaresStaticState(const std::string& line) {
    // Static, so the pattern is compiled once and not for each line of each header. It accepts an
    // indented static, as in a class, or an inline at the start of the line, as in a namespace.
    // Group 3 is the type and group 4 the name. For "    static inline int count = 0;" the type is
    // "int ". A function does not match: neither the type nor the place after the name admits an
    // opening parenthesis, though an initialiser may hold one.
    static const std::regex DECLARATION(
        R"(^(\s+static\s+(inline\s+)?|inline\s+)([^;(]*[\s*>])(\w+)\s*(=[^;]*|\{[^;]*\})?;\s*(//.*)?$)");
    std::smatch match;
    // The whole line has to match, so the scan sees declarations that begin and end on one line.
    if (!std::regex_match(line, match, DECLARATION)) return false;
    // The group includes the blank before the name. It is stripped so that the last character
    // shows whether the type ends in an asterisk or an ampersand.
    std::string type = match[3];
    while (!type.empty() && type.back() == ' ') type.pop_back();
    // "const int" is constant and "const StageInfo*" is not, because the pointer itself can be
    // changed. A constexpr anywhere in the type settles it, so "constexpr const char*" is constant
    // in spite of its asterisk.
    const bool constant = type.find("constexpr") != std::string::npos ||
                          (type.rfind("const ", 0) == 0 && type.find('*') == std::string::npos);
    return !constant && type.back() != '&';
}

// Version counters that only grow: caches compare against them, and putting one back to 0 would make a
// stale cache look current.
const std::set<std::string> COUNTERS = {"engine/scene_object.h", "engine/physics/physics_internal.h"};

// Scans the text of the headers and needs no list of hubs, so it also covers a hub that has no row
// in the table above. The rule is per header: a line naming the registrar covers the state
// declared in that header.
TEST(StaticStateReset, EveryHeaderWithStaticStateRegistersItsReset) {
    // The source folder is fixed when the test is built. If one of the three folders below is
    // missing, the directory iterator throws and the test fails instead of passing with nothing
    // read.
    const std::filesystem::path root = RACER_SOURCE_DIR;
    std::vector<std::string> unregistered;
    for (const char* folder : {"engine", "platform", "game"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            if (entry.path().extension() != ".h") continue;
            // Relative to the source root, which is how COUNTERS spells its entries and how the
            // failure message names the header.
            const std::string header = entry.path().lexically_relative(root).string();
            if (COUNTERS.count(header) != 0) continue;
            std::ifstream in(entry.path());
            // Holds the first declaration found, and stays empty when the header has none.
            std::string line, firstState;
            bool registers = false;
            // Counts from 1, as editors do. The loop reads to the end even after a declaration is
            // found, because the registrar may stand below the state it resets.
            for (int number = 1; std::getline(in, line); ++number) {
                if (line.find("StaticState::Registrar") != std::string::npos) registers = true;
                // The empty check comes first, so the costly pattern is no longer tried once a
                // declaration is known.
                if (firstState.empty() && DeclaresStaticState(line))
                    firstState = header + ":" + std::to_string(number) + ": " + line;
            }
            if (!firstState.empty() && !registers) unregistered.push_back(firstState);
        }
    }
    // Judged after all the folders are read, so one failure lists each offending header with its
    // line number and text.
    EXPECT_TRUE(unregistered.empty()) << "static state with no reset registered in its header:\n"
                                      << ::testing::PrintToString(unregistered);
}

}  // namespace
