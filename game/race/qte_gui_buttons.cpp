/*
 * Runs the timed brake window and turns the moment of the press into a share of the player's
 * engine force. A zone event starts the TimeForBrake routine, which waits frame by frame for
 * brakeBtnTouched, set by the button or the keys. When the window ends, the routine cuts
 * engineForceFactor and sets recovering to 0, and from then on OnFrame raises the force back
 * through Recover. CapturePlayer has to find the car first, since the cuts are multiples of the
 * force it stores.
 */
#include "game/race/qte_gui_buttons.h"

#include <cmath>

#include "engine/input.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/race/game_events_manager.h"
#include "game/race/race_manager.h"
#include "game/vehicle/arcade_car.h"

namespace game {

namespace {

// Acts only on a change of state, so it can be called each frame.
void Show(engine::SceneObject* object, bool shown) {
    if (object != nullptr && object->ActiveSelf() != shown) object->SetActive(shown);
}

}  // namespace

float QtEGuiButtons::Share(bool pressed, float elapsed, float length) {
    // An earlier press keeps more force: 0.3 s into a 1 s window gives 0.7. The length test also
    // prevents a division by zero.
    if (!pressed || length <= 0.0f) return MISSED_SHARE;
    return 1.0f - engine::Mathf::Clamp01(elapsed / length);
}

float QtEGuiButtons::Recovered(float share, float since) {
    // The climb starts at HOLD_SECONDS and lasts RECOVERY_SECONDS; halfway through it, a share of
    // 0.4 has become 0.7.
    return engine::Mathf::Lerp(share, 1.0f, (since - HOLD_SECONDS) / RECOVERY_SECONDS);
}

void QtEGuiButtons::OnEnable() {
    if (brakeBtn != nullptr) brakeBtn->OnClick.Add<&QtEGuiButtons::BrakeQtEvent>(this);
    if (throttleBtn != nullptr) throttleBtn->OnClick.Add<&QtEGuiButtons::ThrottleQtEvent>(this);
    GameEventsManager::OnPlayerCarActive.Add<&QtEGuiButtons::CapturePlayer>(this);
    GameEventsManager::OnBrakeZoneActive.Add<&QtEGuiButtons::BrakeZoneActive>(this);
    ShowWindow(false);
}

void QtEGuiButtons::OnDisable() {
    if (brakeBtn != nullptr) brakeBtn->OnClick.Remove<&QtEGuiButtons::BrakeQtEvent>(this);
    if (throttleBtn != nullptr) throttleBtn->OnClick.Remove<&QtEGuiButtons::ThrottleQtEvent>(this);
    GameEventsManager::OnPlayerCarActive.Remove<&QtEGuiButtons::CapturePlayer>(this);
    GameEventsManager::OnBrakeZoneActive.Remove<&QtEGuiButtons::BrakeZoneActive>(this);
    brakeZoneEnabled = false;
}

void QtEGuiButtons::CapturePlayer() {
    RaceManager* race = RaceManager::instance;
    mCar = race != nullptr && race->playerClone != nullptr ? race->playerClone->GetComponent<ArcadeCar>()
                                                           : nullptr;
    if (mCar == nullptr) return;
    originalBrakeForce = mCar->engineForceFactor;
    originalEnginePower = originalBrakeForce;
}

void QtEGuiButtons::BrakeZoneActive(float seconds) {
    // Restores full force and cancels any recovery still running, so the last window's penalty
    // does not carry into this one.
    if (mCar != nullptr) mCar->engineForceFactor = originalBrakeForce;
    recovering = -1.0f;
    StartRoutine(TimeForBrake(seconds));
}

void QtEGuiButtons::BrakeQtEvent() {
    if (brakeZoneEnabled && !RaceScreenCovered()) brakeBtnTouched = true;
}

// Paused, out of the race or past the finish: another panel is up, or about to be.
bool QtEGuiButtons::RaceScreenCovered() {
    const RaceManager* race = RaceManager::instance;
    return race != nullptr && (race->raceCompleted || race->_raceState != RaceState::Racing);
}

void QtEGuiButtons::ThrottleQtEvent() { throttleBtnTouched = true; }

void QtEGuiButtons::OnFrame() {
    // Handed to the computer driver (at the finish), the car gets back what a missed window took.
    if (mCar != nullptr && !mCar->controllable) mCar->engineForceFactor = originalBrakeForce;
    // Runs before the early return below, because force comes back while no window is open.
    Recover(engine::Time::DeltaTime());
    const bool covered = RaceScreenCovered();
    if (covered) ShowOutcomeLabels(false, false);
    if (!brakeZoneEnabled) return;
    Show(brakePrompt, !covered);
    if (!covered && BrakeKeyDown()) BrakeQtEvent();
    if (brakeTimer != nullptr && windowLength > 0.0f)
        brakeTimer->fillAmount = 1.0f - windowElapsed / windowLength;
}

void QtEGuiButtons::Recover(float dt) {
    // A negative value means no recovery is under way.
    if (recovering < 0.0f || mCar == nullptr || !mCar->controllable) return;
    recovering += dt;
    const bool crawling = std::fabs(mCar->speed) < WALKING_PACE;
    // A crawling car gets full force at once, but the clock keeps running: if it speeds up before
    // the end, the reduced share applies again.
    const float share = crawling ? 1.0f : Recovered(lastShare, recovering);
    mCar->engineForceFactor = originalBrakeForce * share;
    if (recovering >= HOLD_SECONDS + RECOVERY_SECONDS) recovering = -1.0f;
}

// The pad's d-pad down arrives as the Down key. (Its B button is the respawn key, so it stays out.)
bool QtEGuiButtons::BrakeKeyDown() {
    return engine::Input::GetKeyDown(engine::KeyCode::Down) || engine::Input::GetKeyDown(engine::KeyCode::S);
}

engine::Routine QtEGuiButtons::TimeForBrake(float seconds) {
    float c = 0.0f;
    brakeZoneEnabled = true;
    brakeBtnTouched = false;
    windowLength = seconds;
    windowElapsed = 0.0f;
    ShowWindow(true);
    while (c < seconds && !brakeBtnTouched) {
        // Time is added before the wait, so a press noticed afterwards ends the loop without being
        // charged another frame. The last frame may overshoot the window; Share clamps that.
        c += engine::Time::DeltaTime();
        windowElapsed = c;
        co_await engine::EndOfFrame();
    }
    brakeZoneEnabled = false;
    const bool pressed = brakeBtnTouched;
    lastShare = Share(pressed, c, seconds);
    recovering = 0.0f;
    // A car the player no longer controls keeps its full force.
    if (mCar != nullptr)
        mCar->engineForceFactor = originalBrakeForce * (mCar->controllable ? lastShare : 1.0f);
    engine::Log::Info("Fuerza Frenada: {:.0f} %", lastShare * 100.0f);
    brakeBtnTouched = false;
    ShowWindow(false);
    // An older outcome still waiting would otherwise hide the new label early when its own time
    // ran out.
    if (outcomeRoutine_ != 0) StopRoutine(outcomeRoutine_);
    outcomeRoutine_ = StartRoutine(ShowOutcome(lastShare >= GOOD_SHARE));
}

engine::Routine QtEGuiButtons::ShowOutcome(bool good) {
    if (!RaceScreenCovered()) ShowOutcomeLabels(good, !good);
    co_await engine::Wait(OUTCOME_SECONDS);
    ShowOutcomeLabels(false, false);
    outcomeRoutine_ = 0;
}

void QtEGuiButtons::ShowOutcomeLabels(bool good, bool bad) {
    Show(goodOutcome, good);
    Show(missedOutcome, bad);
}

// Opening clears the previous outcome labels, while closing leaves them alone; the timer is
// refilled either way.
void QtEGuiButtons::ShowWindow(bool open) {
    Show(brakePrompt, open && !RaceScreenCovered());
    if (brakeTimer != nullptr) brakeTimer->fillAmount = 1.0f;
    if (!open) return;
    ShowOutcomeLabels(false, false);
}

}  // namespace game
