/*
 * Leads a new player through the menu in saved steps: a quick race in a lent car, the purchase of
 * the basic car in the garage, then the season. The step is read from the save whenever it is
 * needed, so progress survives leaving the menu. PlayQuickRace sets a flag before the race, and
 * the next OnEnable turns that flag into the garage step and pays the price of the car.
 * SetTutorial redraws the masks and panels from the current step, and CheckPurchase and PlaySeason
 * move it on to the end.
 */
#include "game/ui/tutorial_manager.h"

#include <string>

#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/ui/text.h"
#include "game/progression/car_selection.h"
#include "game/progression/gui_manager.h"
#include "game/progression/item_info.h"
#include "game/progression/serialization_manager.h"
#include "game/services/on_enable_show_version.h"
#include "game/services/races_finished.h"
#include "game/ui/quick_race_setter.h"

namespace game {
namespace {

// What a save without a step reads as: the tutorial has not begun.
constexpr int FIRST_STEP = static_cast<int>(TutorialManager::states::quickRace);

void SetShown(engine::SceneObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

}  // namespace

TutorialManager::states TutorialManager::GetCurrentState() {
    const int stored = SerializationManager::ReadFileInt(STATE_KEY, FIRST_STEP);
    // A value outside the range ends the tutorial here, so no caller gets a state that its switch
    // or comparisons don't know.
    if (stored < static_cast<int>(states::quickRace) || stored > static_cast<int>(states::completed)) {
        engine::Log::Warning("Tutorial: saved step {} is not a step of the tutorial; taken as finished",
                             stored);
        return states::completed;
    }
    return static_cast<states>(stored);
}

void TutorialManager::SetCurrentState(states state) {
    const int old = SerializationManager::ReadFileInt(STATE_KEY, FIRST_STEP);
    SerializationManager::SaveFile(STATE_KEY, static_cast<int>(state));
    // Saving comes first because SetTutorial reads the step back from the save. Storing the same
    // step again notifies nobody.
    if (old != static_cast<int>(state)) NotifyChangeState();
}

bool TutorialManager::GetChangeToGarage() {
    return SerializationManager::ReadFileBool(CHANGE_TO_GARAGE_KEY, false);
}

// The flag is set just before the launch and the step moves on at the next OnEnable, so both hold
// only between the two.
bool TutorialManager::InTutorialRace() { return GetCurrentState() == states::quickRace && GetChangeToGarage(); }

void TutorialManager::SetChangeToGarage(bool value) {
    SerializationManager::SaveFile(CHANGE_TO_GARAGE_KEY, value);
}

void TutorialManager::OnEnable() {
    // The step moves on before the coins are paid, so enabling again finds the garage step and
    // pays nothing more. With 100 coins and a price of 500, the player ends up with 600.
    if (GetCurrentState() == states::quickRace && GetChangeToGarage()) {
        SetCurrentState(states::garage);
        if (basicCar != nullptr)
            GuiManager::SetHardCoins(GuiManager::GetHardCoins() + basicCar->priceInHardCoins);
    }
    // Not at the moment the tutorial ends: its last step opens the season, whose story comes up first.
    if (GetCurrentState() == states::completed && versionNotes != nullptr) versionNotes->Release();
    // Called directly because this object is not subscribed yet and would miss the step change
    // made above.
    SetTutorial();
    OnChangeState.Add<&TutorialManager::SetTutorial>(this);
    ItemInfo::OnSelectItem.Add<&TutorialManager::CheckPurchase>(this);
}

void TutorialManager::OnDisable() {
    OnChangeState.Remove<&TutorialManager::SetTutorial>(this);
    ItemInfo::OnSelectItem.Remove<&TutorialManager::CheckPurchase>(this);
    // Drops a garage panel still waiting for its delay.
    CancelInvoke();
}

void TutorialManager::SetTutorial() {
    // All masks go off first, so none from the previous step lingers when the switch lights its
    // own.
    for (engine::SceneObject* mask : {maskQuickRace, maskGarage, maskBuyCar, maskBack, maskSeason})
        SetShown(mask, false);
    const states state = GetCurrentState();
    switch (state) {
        case states::quickRace:
            SetShown(maskQuickRace, true);
            break;
        case states::garage:
            SetShown(maskGarage, true);
            SetShown(maskBuyCar, true);
            break;
        case states::seasonMode:
            SetShown(maskSeason, true);
            break;
        case states::completed:
            break;
    }
    // The quick-race button launches the first step's race through the tutorial, without the offer.
    if (quickRace != nullptr) quickRace->poleOffer = state != states::quickRace;
    // The explanation belongs to the first two steps; the later ones are told by the garage's panel.
    const bool explained = state == states::quickRace || state == states::garage;
    SetShown(mainPanel, explained);
    SetShown(welcomeText, state == states::quickRace);
    // A first place equal to PODIUM_PLACES is not behind; only a larger one picks the other gift
    // text.
    const bool behind = RacesFinished::FirstPlace() > PODIUM_PLACES;
    SetShown(giftText, state == states::garage && !behind);
    SetShown(giftTextBehind, state == states::garage && behind);
    // The garage panel is only ever hidden here; PostOpenGarage is what shows it.
    if (!explained) SetShown(garagePanel, false);
}

void TutorialManager::CloseMainPanel() { SetShown(mainPanel, false); }

void TutorialManager::CloseGaragePanel() { SetShown(garagePanel, false); }

void TutorialManager::PlayQuickRace() {
    if (GetCurrentState() != states::quickRace) return;
    if (proCar != nullptr) {
        proCar->SetUnlocked(true);
        proCar->SelectItem();
    }
    // Must be saved before the launch, or the return to the menu would find no flag and stay on
    // the quick-race step.
    SetChangeToGarage(true);
    if (quickRace != nullptr) quickRace->LaunchWithoutOffer();
}

void TutorialManager::OpenGarage() {
    if (GetCurrentState() != states::garage) return;
    SetShown(mainPanel, false);
    // The borrowed car goes back: the player drives the starter again until the basic car is bought.
    if (proCar != nullptr && proCar->IsUnlocked() && proCar != basicCar) {
        proCar->SetUnlocked(false);
        // The selection moves only if the lent car is still the chosen one; another choice by the
        // player is kept.
        if (proCar->IsSelected()) SelectStarterCar();
    }
    if (basicCar != nullptr) {
        if (carSelection != nullptr) carSelection->SetCurrentIndex(carSelection->GetIdexByItem(*basicCar));
        if (basicCarPrice != nullptr) basicCarPrice->text = std::to_string(basicCar->priceInHardCoins);
    }
    Invoke([this] { PostOpenGarage(); }, GARAGE_PANEL_DELAY);
}

void TutorialManager::PostOpenGarage() {
    // The step is checked again because the car may have been bought during the delay.
    if (GetCurrentState() == states::garage) SetShown(garagePanel, true);
}

void TutorialManager::SelectStarterCar() {
    for (const auto& item : GuiManager::Items())
        if (item->selectedAtStart) {
            item->SelectItem();
            return;
        }
    // With no item marked as the starter, the first one is taken; an empty list leaves the
    // selection alone.
    if (!GuiManager::Items().empty()) GuiManager::Items().front()->SelectItem();
}

// The garage selects a car it has just sold: when that is the basic car, the tutorial's buy is done.
void TutorialManager::CheckPurchase(const std::string& selectedId) {
    if (GetCurrentState() != states::garage || basicCar == nullptr) return;
    // Selecting the basic car while it is still locked is not a purchase, so both tests are
    // needed.
    if (selectedId == basicCar->id && basicCar->IsUnlocked()) BuyCar();
}

void TutorialManager::BuyCar() {
    SetShown(maskBuyCar, false);
    SetShown(garagePanel, false);
    SetCurrentState(states::seasonMode);
    // Has to follow SetCurrentState: the step change makes SetTutorial hide every mask, this one
    // included.
    SetShown(maskBack, true);
}

void TutorialManager::PlaySeason() {
    // From any other step this does nothing, so opening the season early cannot skip the purchase.
    if (GetCurrentState() == states::seasonMode) SetCurrentState(states::completed);
}

}  // namespace game
