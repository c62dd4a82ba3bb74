#include "game/settings/new_control_tutorial_manager.h"

#include <string>

#include "engine/prefs.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/localisation/sentence_id.h"
#include "game/localisation/sentences_reader.h"
#include "game/progression/serialization_manager.h"
#include "game/race/game_events_manager.h"
#include "game/race/new_control_trigger.h"
#include "game/race/race_events.h"
#include "game/race/race_manager.h"

namespace game {

namespace {

bool RacePaused() {
    return RaceManager::instance != nullptr && RaceManager::instance->_raceState == RaceState::Paused;
}

void Show(engine::SceneObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

void SetAlpha(engine::Text* text, float alpha) {
    if (text != nullptr) text->color.a = alpha;
}

}  // namespace

void NewControlTutorialManager::OnEnable() {
    if (engine::Prefs::GetInt(NewControlTrigger::TYPE_CONTROL_KEY, NewControlTrigger::UNCHOSEN_SCHEME) !=
        NewControlTrigger::TOUCH_ZONES)
        return;
    if (SerializationManager::ReadFileBool(NewControlTrigger::PASSED_KEY, false)) {
        Show(rigTouchTutorial, false);
        return;
    }
    Show(rigTouchGame, false);
    Show(rigTouchTutorial, true);
    if (msgFace != nullptr) faceAlpha_ = msgFace->color.a;
    GameEventsManager::OnControlTriggerDetected.Add<&NewControlTutorialManager::SetUpHelp>(this);
    RaceEvents::OnDriverChanged.Add<&NewControlTutorialManager::DriverChanged>(this);
    RaceEvents::OnRaceStateChanged.Add<&NewControlTutorialManager::RaceStateChanged>(this);
    listening_ = true;
}

void NewControlTutorialManager::OnDisable() {
    // Leaving the race (its scene unloading, the menu button) with a hint up must not leave the game
    // nearly still.
    if (phase_ == Phase::Frozen) engine::Time::SetTimeScale(1.0f);
    phase_ = Phase::Idle;
    if (!listening_) return;
    GameEventsManager::OnControlTriggerDetected.Remove<&NewControlTutorialManager::SetUpHelp>(this);
    RaceEvents::OnDriverChanged.Remove<&NewControlTutorialManager::DriverChanged>(this);
    RaceEvents::OnRaceStateChanged.Remove<&NewControlTutorialManager::RaceStateChanged>(this);
    listening_ = false;
}

void NewControlTutorialManager::SetUpHelp(NewControlTrigger& trigger) {
    if (computerDrives_ || nobodyAtTheControls || phase_ != Phase::Idle) return;
    cControlTrigger = &trigger;
    Show(msgPanel, true);
    ShowAreas(trigger);
    if (msgTitle != nullptr)
        msgTitle->text = SentencesReader::SentenceOr(SentenceId::TUTORIAL_TITLE, "Tutorial");
    if (msgDesc != nullptr) msgDesc->text = SentencesReader::Sentence(trigger.sentIndex);
    phase_ = Phase::FadingIn;
    StartRoutine(FadeIn());
}

// Steering is shown on the side to steer to; braking on the other side, for the thumb that is not
// steering.
void NewControlTutorialManager::ShowAreas(const NewControlTrigger& trigger) {
    const bool right = trigger.isBothSides || trigger.isRight;
    const bool left = trigger.isBothSides || !trigger.isRight;
    if (trigger.isSteerTrigger) {
        Show(rSteerArea, right);
        Show(lSteerArea, left);
    } else {
        Show(lBrakeArea, right);
        Show(rBrakeArea, left);
    }
}

engine::Routine NewControlTutorialManager::FadeIn() {
    for (float shown = 0.0f; shown < FADE_IN_SECONDS; shown += engine::Time::DeltaTime()) {
        SetPanelAlpha(shown / FADE_IN_SECONDS);
        co_await engine::NextFrame();
    }
    SetPanelAlpha(1.0f);
    PanelFadeInComplete();
}

void NewControlTutorialManager::SetPanelAlpha(float alpha) {
    if (msgFace != nullptr) msgFace->color.a = faceAlpha_ * alpha;
    SetAlpha(msgTitle, alpha);
    SetAlpha(msgDesc, alpha);
}

void NewControlTutorialManager::PanelFadeInComplete() {
    if (phase_ != Phase::FadingIn) return;
    phase_ = Phase::Frozen;
    engine::Time::SetTimeScale(FROZEN_TIME_SCALE);
}

void NewControlTutorialManager::ClosePanel() {
    if (phase_ == Phase::Idle) return;
    // A paused race stays stopped; resuming it sets it going.
    engine::Time::SetTimeScale(RacePaused() ? 0.0f : 1.0f);
    DisableSecondaryPanels();
    PutHintAway();
}

void NewControlTutorialManager::HideAreas() {
    for (engine::SceneObject* area : {rSteerArea, lSteerArea, rBrakeArea, lBrakeArea}) Show(area, false);
}

void NewControlTutorialManager::DisableSecondaryPanels() {
    HideAreas();
    if (cControlTrigger == nullptr || !cControlTrigger->isLast) return;
    SerializationManager::SaveFile(NewControlTrigger::PASSED_KEY, true);
    Show(rigTouchTutorial, false);
    Show(rigTouchGame, true);
}

void NewControlTutorialManager::PutHintAway() {
    StopAllRoutines();
    SetPanelAlpha(1.0f);
    Show(msgPanel, false);
    phase_ = Phase::Idle;
    cControlTrigger = nullptr;
}

void NewControlTutorialManager::DriverChanged(engine::SceneObject& racer, Driver) {
    if (!racer.CompareTag("Player")) return;
    computerDrives_ = true;
    // The screen stops drawing the pads once the computer has the wheel (after the finish): their frames
    // and names go with them rather than stay over the results.
    Show(rigTouchTutorial, false);
    if (phase_ == Phase::Idle) return;
    // Unanswered: the player has not read it, so the tutorial is not passed.
    if (phase_ == Phase::Frozen) engine::Time::SetTimeScale(1.0f);
    HideAreas();
    PutHintAway();
}

// Pausing stops the race and resuming sets it going at full speed once the new state is announced; a
// hint still up slows it down again from the next frame.
void NewControlTutorialManager::RaceStateChanged(RaceState state) {
    if (state == RaceState::Racing && phase_ == Phase::Frozen) StartRoutine(FreezeAgain());
}

engine::Routine NewControlTutorialManager::FreezeAgain() {
    co_await engine::NextFrame();
    if (phase_ == Phase::Frozen) engine::Time::SetTimeScale(FROZEN_TIME_SCALE);
}

}  // namespace game
