#pragma once
// The countdown before the start: the race goes to Racing and the player's camera comes up at once; after
// the delay the numbers count down one second apart ("3", "2", "1"), then "GO!" starts the race and the
// text clears a second later. The screens and the sound hear it through the race events.

#include "engine/routine.h"

namespace game {

class RaceManager;

namespace RaceCountdown {

// A routine owned by the race controller; it counts with the controller's countdown fields.
engine::Routine Run(RaceManager& race, float delay);

}  // namespace RaceCountdown

}  // namespace game
