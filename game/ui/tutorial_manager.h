#pragma once
// The first-run tutorial of the menu. A new player is walked through four steps, each time with every
// button but one covered by a mask: a first quick race in a borrowed top car (`proCar`), a gift of
// hard coins on the next visit to the menu (exactly `basicCar`'s price), buying `basicCar` in the
// garage with them, and opening the season. The step reached is kept in the save store, so a restart
// carries on where the player left off, and the masks of the step are shown whenever the menu opens.
//
// The buy itself goes through the garage's own hard-coin button: the garage charges the price, owns and
// selects the car; the tutorial moves on once it sees `basicCar` owned and selected.

#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/static_state.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class CarSelection;
class ItemInfo;
class OnEnableShowVersion;
class QuickRaceSetter;

class TutorialManager : public engine::Component {
public:
    enum class states { quickRace = 0, garage = 1, seasonMode = 2, completed = 3 };

    static constexpr const char* STATE_KEY = "tutorial_currentState";
    static constexpr const char* CHANGE_TO_GARAGE_KEY = "tutorial_changeToGarage";
    // The garage's camera has reached the car by then, so the panel does not hide its arrival.
    static constexpr float GARAGE_PANEL_DELAY = 0.75f;

    // Each covers the whole screen but the one button of its step.
    engine::SceneObject* maskQuickRace = nullptr;
    engine::SceneObject* maskGarage = nullptr;
    engine::SceneObject* maskBuyCar = nullptr;
    engine::SceneObject* maskBack = nullptr;
    engine::SceneObject* maskSeason = nullptr;
    // The menu's explanation: the welcome before the first race, the gift after it (one text each; the
    // gift's words praise a first race on the podium and console one further back).
    engine::SceneObject* mainPanel = nullptr;
    engine::SceneObject* welcomeText = nullptr;
    engine::SceneObject* giftText = nullptr;
    engine::SceneObject* giftTextBehind = nullptr;
    static constexpr int PODIUM_PLACES = 3;
    // The garage's explanation, with the price of the car to buy.
    engine::SceneObject* garagePanel = nullptr;
    engine::Text* basicCarPrice = nullptr;
    const ItemInfo* basicCar = nullptr;
    const ItemInfo* proCar = nullptr;
    QuickRaceSetter* quickRace = nullptr;
    CarSelection* carSelection = nullptr;
    // The version news, deferred while the tutorial runs: released at the first menu after it, so the
    // news never covers a step (nor takes the press meant for its button).
    OnEnableShowVersion* versionNotes = nullptr;

    // The saved step; none saved is the first step, whatever else the save holds.
    static states GetCurrentState();
    // Stores the step; raises OnChangeState only when it changed.
    static void SetCurrentState(states state);
    static inline engine::Event<> OnChangeState;
    static void NotifyChangeState() { OnChangeState.Raise(); }

    static bool GetChangeToGarage();
    static void SetChangeToGarage(bool value);
    // The race running now is the one the tutorial launched (a race opened any other way, a test track or
    // a command line's, is not a first race).
    static bool InTutorialRace();

    // The quick-race button, at the first step: the race starts at once, without the pole-position
    // offer, which means nothing to a player who has not driven yet.
    void PlayQuickRace();
    // The garage button, at the gift step.
    void OpenGarage();
    void PostOpenGarage();
    // `basicCar` was bought in the tutorial garage.
    void BuyCar();
    // The season button, at the last step.
    void PlaySeason();
    // Shows the masks (and the explanation) of the saved step.
    void SetTutorial();
    // The explanation panels' next buttons.
    void CloseMainPanel();
    void CloseGaragePanel();

    void OnEnable() override;
    void OnDisable() override;

private:
    void CheckPurchase(const std::string& selectedId);
    static void SelectStarterCar();
};

inline const engine::StaticState::Registrar tutorialManagerReset("TutorialManager", [] {
    TutorialManager::OnChangeState.Clear();
});

}  // namespace game
