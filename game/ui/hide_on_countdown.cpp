/*
 * Deactivates its own object on any countdown step it hears while enabled, whatever the step's
 * number; nothing here shows it again.
 */
#include "game/ui/hide_on_countdown.h"

#include "engine/scene_object.h"
#include "game/race/race_events.h"

namespace game {

void HideOnCountdown::OnEnable() { RaceEvents::OnCountdownStep.Add<&HideOnCountdown::CountdownStep>(this); }

void HideOnCountdown::OnDisable() {
    RaceEvents::OnCountdownStep.Remove<&HideOnCountdown::CountdownStep>(this);
}

void HideOnCountdown::CountdownStep(int) { Object().SetActive(false); }

}  // namespace game
