#pragma once
// The touch-controls tutorial of the race scene. With the touch-zone scheme chosen ("TypeControl" 1)
// and the tutorial not yet passed, the race shows the tutorial layout of the touch controls (each area
// outlined and named) instead of the normal one, and each NewControlTrigger the player's car drives
// into brings up a hint: a panel with the hint's sentence and the screen areas to touch lit up. Once the
// panel has faded in, the race runs at a hundred-thousandth of its speed (nearly still, never stopped,
// so nothing that divides by the frame's time breaks) until the player presses the panel's button.
// After the last zone's hint the tutorial is stored as passed and the normal layout comes back.
//
// A hint is for a player's hands: while the computer drives the player's car (an unattended run, or
// after the finish) zones are let pass, and a hint still up when the computer takes over is put away
// unanswered, so such runs never wait on a button nobody will press.

#include "engine/component.h"
#include "engine/routine.h"
#include "engine/static_state.h"

namespace engine {
class SceneObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class NewControlTrigger;
enum class Driver;
enum class RaceState;

class NewControlTutorialManager : public engine::Component {
public:
    static constexpr float FROZEN_TIME_SCALE = 0.00001f;
    static constexpr float FADE_IN_SECONDS = 0.35f;  // game time, before the race slows down
    // A run with nobody at the controls (a headless race from the command line, which no script
    // drives) lets the zones pass as the computer's driving does.
    static inline bool nobodyAtTheControls = false;

    engine::SceneObject* rigTouchGame = nullptr;
    engine::SceneObject* rigTouchTutorial = nullptr;
    engine::SceneObject* msgPanel = nullptr;
    engine::Text* msgTitle = nullptr;
    engine::Text* msgDesc = nullptr;
    engine::SceneObject* rSteerArea = nullptr;
    engine::SceneObject* lSteerArea = nullptr;
    engine::SceneObject* rBrakeArea = nullptr;
    engine::SceneObject* lBrakeArea = nullptr;
    // The panel's face, faded in with its texts.
    engine::Image* msgFace = nullptr;

    NewControlTrigger* cControlTrigger = nullptr;

    void OnEnable() override;
    void OnDisable() override;

    void SetUpHelp(NewControlTrigger& trigger);
    void PanelFadeInComplete();
    // The panel's button.
    void ClosePanel();
    bool HintShown() const { return phase_ != Phase::Idle; }

private:
    enum class Phase { Idle, FadingIn, Frozen };
    void ShowAreas(const NewControlTrigger& trigger);
    void HideAreas();
    void DisableSecondaryPanels();
    void PutHintAway();
    void SetPanelAlpha(float alpha);
    engine::Routine FadeIn();
    engine::Routine FreezeAgain();
    void DriverChanged(engine::SceneObject& racer, Driver driver);
    void RaceStateChanged(RaceState state);

    Phase phase_ = Phase::Idle;
    bool listening_ = false;
    bool computerDrives_ = false;
    // The panel's texts and face at full strength, as the scene made them.
    float faceAlpha_ = 1.0f;
};

inline const engine::StaticState::Registrar newControlTutorialManagerReset("NewControlTutorialManager", [] {
    NewControlTutorialManager::nobodyAtTheControls = false;
});

}  // namespace game
