#pragma once
// The brake prompt of the brake zones. When the player's car enters a zone the window opens for the
// zone's time: the brake button (on screen, the Down or S key, the pad's d-pad down) is live, and
// the sooner it is pressed the more of the car's engine force is kept, 1 - elapsed / window; a window
// that closes without a press leaves 1 %. The share holds for HOLD_SECONDS and then the rest comes back
// over RECOVERY_SECONDS, so a miss costs the car seconds, never the race: a car below walking pace always
// gets its whole force (nothing holds it standing on an open road). The next zone gives the whole
// force back as it opens. A car the computer is driving (unattended runs, after the finish) is not held
// to the prompt and keeps its force; the window is still shown.
//
// The prompt is a race control: it shows only while the player races. Under the pause, the failure panel
// or the results (a finished car still meets zones while the computer drives it on) the window runs
// unseen and takes no press.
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
    // Seconds the share a window left holds, then the seconds over which the rest comes back in a
    // straight line: a miss costs the car some seconds of pulling power, never the race.
    static constexpr float HOLD_SECONDS = 8.0f;
    static constexpr float RECOVERY_SECONDS = 4.0f;
    // Below this speed (m/s, about 7 km/h) the car always pulls with its whole force.
    static constexpr float WALKING_PACE = 2.0f;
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
    // Seconds since the last window closed, while its share is coming back; negative when none is.
    float recovering = -1.0f;

    // The share of the whole force `since` seconds after a window left `share`.
    static float Recovered(float share, float since);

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
    void ShowOutcomeLabels(bool good, bool bad);
    static bool RaceScreenCovered();
    void Recover(float dt);
    static bool BrakeKeyDown();

    engine::RoutineHandle outcomeRoutine_{};
};

}  // namespace game
