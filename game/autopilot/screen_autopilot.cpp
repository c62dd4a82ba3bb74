#include "game/autopilot/screen_autopilot.h"

#include <algorithm>
#include <cstdint>

#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "game/ads/ads_consent_manager.h"
#include "game/progression/gui_manager.h"
#include "game/progression/item_info.h"
#include "game/progression/stage_info.h"
#include "game/progression/stage_manager.h"
#include "game/race/duplicate_reward_setter.h"
#include "game/race/end_game_setter.h"
#include "game/race/in_game_buttons.h"
#include "game/race/pole_position_reward.h"
#include "game/race/race_manager.h"
#include "game/race/race_types.h"
#include "game/race/statistics.h"
#include "game/ui/controls_card.h"
#include "game/drivers/player_car_handover.h"
#include "game/ui/quick_race_setter.h"
#include "game/ui/season_setter.h"
#include "game/ui/tutorial_manager.h"
#include "platform/ads/advert_overlay.h"

namespace game {

int ScreenAutopilot::TotalExperience(int level, int px) {
    // Summed wide and capped: a level out of range must neither wrap the total nor loop for ever.
    std::int64_t total = px;
    for (int reached = 2; reached <= std::min(level, GuiManager::MAX_LEVEL); ++reached)
        total += GuiManager::CalculateRequirePx(reached);
    return static_cast<int>(std::min<std::int64_t>(total, INT32_MAX));
}

void ScreenAutopilot::OnEnable() { GuiManager::OnEndGame.Add<&ScreenAutopilot::RaceEnded>(this); }

void ScreenAutopilot::OnDisable() { GuiManager::OnEndGame.Remove<&ScreenAutopilot::RaceEnded>(this); }

bool ScreenAutopilot::InMenu() {
    const std::string& scene = engine::SceneManager::ActiveSceneName();
    return scene == "MainMenu" || scene == "Menu";
}

void ScreenAutopilot::OnFrame() {
    const double now = engine::Time::GameTime();
    if (engine::SceneManager::ActiveSceneName() != sceneSeen_) {
        sceneSeen_ = engine::SceneManager::ActiveSceneName();
        sceneSince_ = now;
    }
    const bool settled = now - sceneSince_ >= pressDelay;
    switch (phase) {
        case Phase::WaitingForMenu:
            if (!settled) break;
            AnswerConsent();
            if (InMenu()) LeaveMenu();
            break;
        case Phase::Tutorial:
            FollowTutorial();
            break;
        case Phase::Shopping:
            Shop();
            break;
        case Phase::WatchingPole:
            WatchPoleVideo();
            break;
        case Phase::Launching:
            if (!InMenu() && !engine::SceneManager::LoadPending()) {
                phase = Phase::Racing;
                if (const ItemInfo* selected = GuiManager::GetSelectedItem()) car = selected->itemName;
                WatchRace();
            } else if (now - launchedAt_ > LAUNCH_TIMEOUT_SECONDS) {
                const StageInfo* stage = StageManager::currentStage;
                Fail("the race scene '" + (stage != nullptr ? stage->sceneName : std::string("?")) +
                     "' did not open");
            }
            break;
        case Phase::Racing:
            WatchRace();  // until the race reports its end
            break;
        case Phase::Results:
            if (now - resultsSince_ < pressDelay) break;
            if (watchAds) {
                StartDoubling();
            } else {
                ContinueFromResults();
            }
            break;
        case Phase::Doubling:
            WatchDoublingVideos();
            break;
        case Phase::Returning:
            if (InMenu()) {
                coinsGained = GuiManager::GetCoins() - coinsBefore_ - doubledCoins;
                pxGained = TotalExperience(GuiManager::GetPlayerLevel(), GuiManager::GetPlayerPx()) -
                           pxBefore_ - doubledPx;
                engine::Log::Info("Autopilot: back in the menu after position {} with {} stars", position,
                                  stars);
                // A tutorial race leaves the tutorial's later steps to follow in the menu first.
                const bool tutorialLeft =
                    TutorialManager::GetCurrentState() != TutorialManager::states::completed;
                phase = tutorialRaced_ && tutorialLeft ? Phase::Tutorial : Phase::Done;
                MenuStepDone();
            }
            break;
        case Phase::Done:
        case Phase::Failed:
            break;
    }
}

void ScreenAutopilot::Launch() {
    engine::Scene& menu = engine::SceneManager::Active();
    if (stageId.empty()) {
        auto* quick = menu.FindComponent<QuickRaceSetter>();
        // The tutorial's last step leaves the season screen over the menu: closed as a player would.
        if (quick == nullptr && PressReachable("CloseButton")) return;
        if (quick == nullptr || quick->button == nullptr || !quick->button->Click()) {
            Fail("the menu has no quick-race button");
            return;
        }
        RaceFromPoleOffer(menu, "the quick-race button");
    } else if (LaunchStage(menu)) {
        RaceFromPoleOffer(menu, "the play button");
    }
}

void ScreenAutopilot::RaceFromPoleOffer(engine::Scene& menu, const char* opener) {
    coinsBefore_ = GuiManager::GetCoins();
    pxBefore_ = TotalExperience(GuiManager::GetPlayerLevel(), GuiManager::GetPlayerPx());
    handedOver_ = false;
    if (!AnswerPoleOffer(menu, opener)) return;
    if (phase == Phase::WatchingPole) return;  // the video's end launches the race
    launchedAt_ = engine::Time::GameTime();
    phase = Phase::Launching;
}

// Done on the consent screen while it asks, with the box as it opened (ticked).
void ScreenAutopilot::AnswerConsent() {
    const AdsConsentManager* consent = AdsConsentManager::Instance;
    if (consent == nullptr || consent->termsAndCond == nullptr || consent->btnDone == nullptr) return;
    if (consent->termsAndCond->ActiveInHierarchy()) consent->btnDone->Click();
}

void ScreenAutopilot::WatchPoleVideo() {
    auto* offer = engine::SceneManager::Active().FindComponent<PolePositionReward>(true);
    const bool offerOpen = offer != nullptr && offer->Object().ActiveInHierarchy();
    if (offerOpen && !platform::AdvertOverlay::IsOpen() &&
        engine::Time::GameTime() - videoAskedAt_ > VIDEO_TIMEOUT_SECONDS) {
        engine::Log::Warning("Autopilot: the pole-position video never came; racing from the normal slot");
        offer->Close();
    }
    // The watched video closed the offer, which launched the race.
    if (offer == nullptr || !offer->Object().ActiveInHierarchy()) {
        launchedAt_ = engine::Time::GameTime();
        phase = Phase::Launching;
    }
}

void ScreenAutopilot::StartDoubling() {
    coinsAtResults_ = GuiManager::GetCoins();
    pxAtResults_ = TotalExperience(GuiManager::GetPlayerLevel(), GuiManager::GetPlayerPx());
    videoAskedAt_ = engine::Time::GameTime();
    phase = Phase::Doubling;
}

// Both offers, one video at a time, until the second video of the second offer opens the menu.
void ScreenAutopilot::WatchDoublingVideos() {
    doubledCoins = GuiManager::GetCoins() - coinsAtResults_;
    doubledPx = TotalExperience(GuiManager::GetPlayerLevel(), GuiManager::GetPlayerPx()) - pxAtResults_;
    if (engine::SceneManager::LoadPending() || InMenu()) {
        phase = Phase::Returning;
        return;
    }
    if (platform::AdvertOverlay::IsOpen()) return;
    DuplicateRewardSetter* next = nullptr;
    engine::SceneManager::Active().FindComponents(offers_);
    for (DuplicateRewardSetter* offer : offers_) {
        if (!offer->IsActiveAndEnabled()) continue;
        if (offer->active) {
            next = nullptr;  // its video is on its way
            break;
        }
        if (next == nullptr) next = offer;
    }
    if (next != nullptr && next->button != nullptr) {
        next->button->Click();
        videoAskedAt_ = engine::Time::GameTime();
    } else if (engine::Time::GameTime() - videoAskedAt_ > VIDEO_TIMEOUT_SECONDS) {
        engine::Log::Warning("Autopilot: a doubling video never came; leaving the results");
        ContinueFromResults();
    }
}

namespace {
// Presses the button a player sees under that name; false when there is none to press.
bool Press(const engine::Scene& scene, const std::string& name) {
    const engine::SceneObject* object = scene.Find(name);
    auto* button = object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
    return button != nullptr && button->Click();
}
}  // namespace

bool ScreenAutopilot::LaunchStage(engine::Scene& menu) {
    // The player's road: the season, the stage's button, play (one gas), then decline the pole offer.
    if (!Press(menu, SEASON_BUTTON)) {
        Fail("the menu has no season button");
        return false;
    }
    if (!Press(menu, STAGE_BUTTON_PREFIX + stageId)) {
        Fail("the season has no button for stage '" + stageId + "'");
        return false;
    }
    const StageInfo* stage = SeasonSetter::currentLevel;
    if (stage == nullptr || stage->id != stageId) {
        Fail("stage '" + stageId + "' is locked");
        return false;
    }
    if (!engine::SceneManager::Has(stage->sceneName)) {
        Fail("stage '" + stageId + "' races on scene '" + stage->sceneName + "', which does not exist");
        return false;
    }
    const int gas = GuiManager::GetGasAmount();
    if (!Press(menu, PLAY_STAGE_BUTTON) || GuiManager::GetGasAmount() != gas - 1) {
        Fail("no gas left to race stage '" + stageId + "'");
        return false;
    }
    return true;
}

// Declining the pole-position offer launches the race; with `watchAds` its video is asked for instead,
// and the video's end launches the race.
bool ScreenAutopilot::AnswerPoleOffer(engine::Scene& menu, const char* opener) {
    auto* offer = menu.FindComponent<PolePositionReward>();
    // The tutorial's first race goes without the offer: the loading overlay is up already.
    const auto* quick = menu.FindComponent<QuickRaceSetter>(true);
    if (offer == nullptr && quick != nullptr && quick->loading != nullptr &&
        quick->loading->ActiveInHierarchy())
        return true;
    if (offer == nullptr) {
        Fail(std::string(opener) + " opened no pole-position offer");
        return false;
    }
    if (watchAds) {
        offer->ShowVideoReward();
        videoAskedAt_ = engine::Time::GameTime();
        phase = Phase::WatchingPole;
        return true;
    }
    offer->Close();
    return true;
}

void ScreenAutopilot::RaceEnded(int pos, int starsEarned) {
    if (phase != Phase::Racing && phase != Phase::Launching) return;
    position = pos;
    stars = starsEarned;
    ReadPlayerRace();
    resultsSince_ = engine::Time::GameTime();
    phase = Phase::Results;
}

void ScreenAutopilot::WatchRace() {
    const RaceManager* race = RaceManager::instance;
    if (race == nullptr) return;
    // The card of the controls before a new player's first race, closed as a player would.
    if (auto* card = engine::SceneManager::Active().FindComponent<ControlsCard>(); card && card->Showing())
        card->Close();
    if (driveForPlayer && !handedOver_) handedOver_ = HandPlayerCarToComputer() != nullptr;
    if (race->_raceState == RaceState::KnockedOut) LeaveRace();
}

void ScreenAutopilot::ReadPlayerRace() {
    if (const Statistics* player = RaceManager::PlayerStatistics()) {
        knockedOut = player->knockedOut;
        raceTime = player->totalTimeCounter;
    }
}

void ScreenAutopilot::LeaveRace() {
    // No results for a knocked-out player: out through the race screen's menu button, nothing earned.
    const Statistics* player = RaceManager::PlayerStatistics();
    position = player != nullptr ? player->rank : 0;
    stars = 0;
    ReadPlayerRace();
    if (auto* buttons = engine::SceneManager::Active().FindComponent<InGameButtons>()) {
        buttons->BackMenu();
    } else {
        // The same way out the race screen's button takes.
        engine::Time::SetTimeScale(1.0f);
        engine::SceneManager::LoadScene(InGameButtons::MENU_SCENE);
    }
    phase = Phase::Returning;
}

void ScreenAutopilot::ContinueFromResults() {
    auto* results = engine::SceneManager::Active().FindComponent<EndGameSetter>();
    if (results == nullptr) {
        Fail("the race scene has no results pop-up");
        return;
    }
    results->Continue();
    phase = Phase::Returning;
}

void ScreenAutopilot::Fail(std::string why) {
    failure = std::move(why);
    phase = Phase::Failed;
    engine::Log::Error("Autopilot: {}", failure);
}

}  // namespace game
