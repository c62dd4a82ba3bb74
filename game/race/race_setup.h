#pragma once
// The race controller's set-up before the grid: what each race type changes (timer direction, laps,
// a second racer for the knock-out modes, the elimination interval), and the circuit's path nodes turned
// each towards the next with the length of one lap measured.

namespace game {

class RaceManager;

namespace RaceSetup {

void ApplyRaceType(RaceManager& race);
// Sets `raceDistance` from the circuit on the path container; logs and leaves it without one.
void LinkPathNodes(RaceManager& race);

}  // namespace RaceSetup

}  // namespace game
