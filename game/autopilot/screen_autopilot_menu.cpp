// The autopilot's menu steps a player takes between races: the first-run tutorial, and shopping for the
// next car in the garage. Every press goes to a button a pointer could reach at that moment, so a mask
// or a pop-up stops the autopilot as it stops a player.

#include <string>

#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_hit_test.h"
#include "engine/ui/ui_rect.h"
#include "game/progression/car_selection.h"
#include "game/progression/gui_manager.h"
#include "game/progression/item_info.h"
#include "game/autopilot/screen_autopilot.h"
#include "game/ui/tutorial_manager.h"
#include "platform/ads/advert_overlay.h"

namespace game {
namespace {

using State = TutorialManager::states;

bool SoldForCoins(const ItemInfo& car) {
    if (car.priceInCoins <= 0) return false;
    for (ItemInfo::unlockModes mode : car.unlockBy)
        if (mode == ItemInfo::unlockModes::softCoins) return true;
    return false;
}

bool GarageOpen() {
    return CarSelection::instance != nullptr && CarSelection::instance->IsActiveAndEnabled();
}

}  // namespace

// The first car after the one driven, in catalogue order (slowest to fastest), not owned and sold for
// coins: the one to save up for. nullptr when there is none.
const ItemInfo* ScreenAutopilot::NextCarToBuy() {
    const ItemInfo* driven = GuiManager::GetSelectedItem();
    bool after = driven == nullptr;
    for (const auto& item : GuiManager::Items()) {
        if (item.get() == driven) {
            after = true;
            continue;
        }
        if (after && !item->IsUnlocked() && SoldForCoins(*item)) return item.get();
    }
    return nullptr;
}

void ScreenAutopilot::Restart(const std::string& stage) {
    stageId = stage;
    phase = Phase::WaitingForMenu;
    failure.clear();
    position = stars = coinsGained = pxGained = doubledCoins = doubledPx = 0;
    knockedOut = false;
    raceTime = 0.0f;
    car.clear();
    bought.clear();
    tutorialRaced_ = false;
    shopDone_ = false;
    MenuStepDone();
}

void ScreenAutopilot::LeaveMenu() {
    MenuStepDone();
    if (TutorialManager::GetCurrentState() != State::completed) {
        phase = Phase::Tutorial;
    } else if (tutorialRaced_ && stageId.empty()) {
        phase = Phase::Done;  // the tutorial's race was the quick race asked for
    } else if (shopping && !shopDone_) {
        phase = Phase::Shopping;
    } else {
        Launch();
    }
}

bool ScreenAutopilot::MenuStepDue() {
    const double now = engine::Time::GameTime();
    if (now - menuStepSince_ > MENU_STEP_TIMEOUT_SECONDS) {
        Fail("nothing to press in the menu for " +
             std::to_string(static_cast<int>(MENU_STEP_TIMEOUT_SECONDS)) + " s (tutorial step " +
             std::to_string(static_cast<int>(TutorialManager::GetCurrentState())) + ")");
        return false;
    }
    // An advert on top stops the game under it; headless, it runs out by itself.
    return !platform::AdvertOverlay::IsOpen() && InMenu() && now - lastMenuStep_ >= pressDelay;
}

void ScreenAutopilot::MenuStepDone() { lastMenuStep_ = menuStepSince_ = engine::Time::GameTime(); }

bool ScreenAutopilot::PressReachable(const char* name) {
    engine::Scene& scene = engine::SceneManager::Active();
    buttons_.clear();
    scene.FindComponents(buttons_);
    for (engine::Button* button : buttons_) {
        if (button->Object().name != name || !button->IsInteractable()) continue;
        const auto* rect = button->Object().GetComponent<engine::UiRect>();
        if (rect == nullptr) continue;
        const engine::Selectable* hit = engine::UiHitTest::FindOnScreen(
            &scene, engine::SceneManager::Persistent(), rect->ScreenRect().Center());
        if (hit == button && button->Click()) {
            MenuStepDone();
            return true;
        }
    }
    return false;
}

bool ScreenAutopilot::CloseInterruption() {
    return PressReachable("VersionNotesCloseButton") || PressReachable("RateLaterButton") ||
           PressReachable("SurveyNoButton");
}

void ScreenAutopilot::FollowTutorial() {
    if (!MenuStepDue() || CloseInterruption()) return;
    switch (TutorialManager::GetCurrentState()) {
        case State::quickRace:
            if (PressReachable("TutorialNextButton")) return;
            if (PressReachable("QuickRaceButton")) {
                tutorialRaced_ = true;
                RaceFromPoleOffer(engine::SceneManager::Active(), "the tutorial's quick-race button");
            }
            return;
        case State::garage:
            if (PressReachable("TutorialNextButton") || PressReachable("GarageButton")) return;
            PressReachable("BuyHardCoinsButton");
            return;
        case State::seasonMode:
            if (PressReachable("BackButton")) return;
            PressReachable(SEASON_BUTTON);
            return;
        case State::completed:
            LeaveMenu();
            return;
    }
}

// Into the garage, along to the next car when the coins pay for it, buy it (the garage selects it),
// and back to the menu for the race.
void ScreenAutopilot::Shop() {
    if (!MenuStepDue() || CloseInterruption()) return;
    const ItemInfo* target = NextCarToBuy();
    const bool wanted = !shopDone_ && target != nullptr && target->priceInCoins <= GuiManager::GetCoins();
    if (!GarageOpen()) {
        if (wanted) {
            // A stage's race comes back to the season screen, which the player closes for the garage.
            if (!PressReachable("GarageButton")) PressReachable("CloseButton");
        } else {
            Launch();
        }
        return;
    }
    if (!wanted) {
        shopDone_ = true;
        PressReachable("BackButton");
    } else if (CarSelection::instance->GetCurrentItem() != target) {
        PressReachable("NextCarButton");
    } else if (PressReachable("BuyCoinsButton") && target->IsUnlocked()) {
        bought = target->itemName;
        shopDone_ = true;
    }
}

}  // namespace game
