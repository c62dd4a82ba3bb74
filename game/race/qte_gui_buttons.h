#pragma once
// The brake prompt of the brake zones. When the player's car enters a zone the window opens for the
// zone's time: the brake button (on screen, the Down or S key, the pad's d-pad down) is live, and
// the sooner it is pressed the more of the car's engine force is kept, 1 - elapsed / window; a window
// that closes without a press leaves 1 %. The share stays until the next zone, which gives the whole
// force back as it opens. A car the computer is driving (unattended runs, after the finish) is not held
// to the prompt and keeps its force; the window is still shown.
//
// The car's engine force factor (ArcadeCar::engineForceFactor) stands for the engine torque the prompt
// scales; the value captured when the player's car becomes active is the whole force.

#include "engine/component.h"
#include "engine/routine.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class ArcadeCar;

class QtEGuiButtons : public engine::Component {
public:
    // Share of the captured force left after a window closes without a press.
    static constexpr float MISSED_SHARE = 0.01f;
    // At least this share kept counts as a good stop on screen.
    static constexpr float GOOD_SHARE = 0.5f;
    // Seconds the outcome stays on screen after a window closes.
    static constexpr float OUTCOME_SECONDS = 1.5f;

    engine::Button* brakeBtn = nullptr;
    engine::Button* throttleBtn = nullptr;
    // The screen's read-outs: the prompt shown while a window is open, its timer bar (draining as the
    // window closes) and the outcome labels. Any may be missing.
    engine::SceneObject* brakePrompt = nullptr;
    engine::Image* brakeTimer = nullptr;
    engine::SceneObject* goodOutcome = nullptr;
    engine::SceneObject* missedOutcome = nullptr;

    ArcadeCar* mCar = nullptr;
    bool brakeZoneEnabled = false;
    bool throttleZoneEnabled = false;
    bool brakeBtnTouched = false;
    bool throttleBtnTouched = false;
    float originalBrakeForce = 0.0f;
    float originalEnginePower = 0.0f;
    // The open window: seconds gone and its length; and the share the last window left.
    float windowElapsed = 0.0f;
    float windowLength = 0.0f;
    float lastShare = 1.0f;

    // The share of the force a window leaves: pressed after `elapsed` of `length` seconds, or never.
    static float Share(bool pressed, float elapsed, float length);

    void CapturePlayer();
    void BrakeZoneActive(float seconds);
    void BrakeQtEvent();
    void ThrottleQtEvent();

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    engine::Routine TimeForBrake(float seconds);
    engine::Routine ShowOutcome(bool good);
    void ShowWindow(bool open);
    static bool BrakeKeyDown();

    engine::RoutineHandle outcomeRoutine_{};
};

}  // namespace game
