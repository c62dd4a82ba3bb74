/*
 * Turns three race events into a hold on adverts: a countdown step sets it, and the finish, a
 * knock-out or disabling the component releases it.
 */
#include "game/race/race_advert_hold.h"

#include "game/ads/adman.h"
#include "game/race/race_events.h"

namespace game {

void RaceAdvertHold::OnEnable() {
    RaceEvents::OnCountdownStep.Add<&RaceAdvertHold::CountdownStep>(this);
    RaceEvents::OnPlayerFinished.Add<&RaceAdvertHold::PlayerFinished>(this);
    RaceEvents::OnRaceStateChanged.Add<&RaceAdvertHold::RaceStateChanged>(this);
}

void RaceAdvertHold::OnDisable() {
    RaceEvents::OnCountdownStep.Remove<&RaceAdvertHold::CountdownStep>(this);
    RaceEvents::OnPlayerFinished.Remove<&RaceAdvertHold::PlayerFinished>(this);
    RaceEvents::OnRaceStateChanged.Remove<&RaceAdvertHold::RaceStateChanged>(this);
    // A race left midway raises neither a finish nor a knock-out, so the hold would otherwise
    // outlast it.
    Adman::HoldAdverts(false);
}

// The step's number does not matter; later steps repeat the same request.
void RaceAdvertHold::CountdownStep(int) { Adman::HoldAdverts(true); }

void RaceAdvertHold::PlayerFinished(const RaceResult&) { Adman::HoldAdverts(false); }

void RaceAdvertHold::RaceStateChanged(RaceState state) {
    if (state == RaceState::KnockedOut) Adman::HoldAdverts(false);
}

}  // namespace game
