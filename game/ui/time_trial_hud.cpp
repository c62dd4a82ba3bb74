/*
 * Writes the time trial's events into the HUD's texts while the component is enabled. Lap times go
 * through WriteTime, which formats into the shared scratch string, while a split against the ghost
 * is formatted as a signed difference and coloured by its sign. Both end in SetText, which skips a
 * missing widget and an unchanged value.
 */
#include "game/ui/time_trial_hud.h"

#include <cmath>
#include <cstdio>

#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/ui/text.h"
#include "game/ads/adman.h"
#include "game/race/race_events.h"
#include "game/race/race_manager.h"
#include "game/race/time_trial.h"

namespace game {

namespace {

// Differences this small read as a tie: the split shows neither colour.
constexpr float EVEN_SECONDS = 0.005f;

void SetText(engine::Text* text, std::string_view value) {
    if (text != nullptr && text->text != value) text->text.assign(value);
}

}  // namespace

void TimeTrialHud::OnCreate() { scratch_.reserve(16); }

void TimeTrialHud::OnEnable() {
    TimeTrial::OnGhostReady.Add<&TimeTrialHud::GhostReady>(this);
    TimeTrial::OnSplit.Add<&TimeTrialHud::Split>(this);
    TimeTrial::OnLapTimed.Add<&TimeTrialHud::LapTimed>(this);
    RaceEvents::OnPlayerFinished.Add<&TimeTrialHud::Finished>(this);
}

void TimeTrialHud::OnDisable() {
    TimeTrial::OnGhostReady.Remove<&TimeTrialHud::GhostReady>(this);
    TimeTrial::OnSplit.Remove<&TimeTrialHud::Split>(this);
    TimeTrial::OnLapTimed.Remove<&TimeTrialHud::LapTimed>(this);
    RaceEvents::OnPlayerFinished.Remove<&TimeTrialHud::Finished>(this);
}

void TimeTrialHud::OnStart() {
    if (panel != nullptr) panel->SetActive(TimeTrial::active);
    if (finish != nullptr) finish->SetActive(false);
    // Practice is advert-free: the banner steps aside until the menu.
    if (TimeTrial::active && Adman::instance != nullptr) Adman::instance->HideBanner();
    // The ghost's lap is not reset here, so a time GhostReady has already written stays.
    SetText(ghostSplitText, NO_TIME);
    SetText(lastLapText, NO_TIME);
}

void TimeTrialHud::WriteTime(engine::Text* text, float seconds) {
    if (text == nullptr) return;
    // Zero or a negative time means there is none, and shows as the placeholder.
    if (seconds <= 0.0f) return SetText(text, NO_TIME);
    RaceManager::FormatTime(seconds, scratch_);
    SetText(text, scratch_);
}

void TimeTrialHud::GhostReady(float lapSeconds) { WriteTime(ghostLapText, lapSeconds); }

void TimeTrialHud::Split(const TimeTrialSplit& split) {
    if (ghostSplitText == nullptr) return;
    if (!split.hasGhost) {
        // Nothing to race yet: the lap time at the gate.
        WriteTime(ghostSplitText, split.lapSeconds);
        // An earlier split against a ghost may have left its colour behind.
        ghostSplitText->color = even;
        return;
    }
    char text[16];
    // The sign is always printed: 0.3 gives "+0.30" in the behind colour, -0.3 gives "-0.30" in
    // the ahead colour, and 0.004 gives "+0.00" in the even one.
    std::snprintf(text, sizeof text, "%+.2f", split.delta);
    SetText(ghostSplitText, text);
    ghostSplitText->color = std::fabs(split.delta) < EVEN_SECONDS ? even
                            : split.delta < 0.0f                  ? ahead
                                                                  : behind;
}

void TimeTrialHud::Finished(const RaceResult&) {
    // Without the check on the trial, the way back to the menu would appear at the end of other
    // races too.
    if (finish != nullptr && TimeTrial::active) finish->SetActive(true);
}

// The menu's time-trial setter ends the trial and gives the banner back, whichever way the menu is reached.
void TimeTrialHud::BackToMenu() { engine::SceneManager::LoadScene(MENU_SCENE); }

void TimeTrialHud::LapTimed(const TimeTrialLapTime& lap) {
    WriteTime(lastLapText, lap.lapSeconds);
    // From here on the ghost's read-out follows the best lap, replacing what GhostReady wrote.
    WriteTime(ghostLapText, lap.bestSeconds);
}

}  // namespace game
