#pragma once
// Putting the field on the grid: the grid slots from the spawn container, the number of racers, laps and
// the player's slot clamped to what the track holds, and then one car per slot, the player's in its slot
// and computer cars drawn from the template pool in the others, each with the race's per-racer
// components.

namespace game {

class RaceManager;

namespace RacerSpawner {

// Reads and lifts the grid slots and settles the counts; false (with a log line) when the track has none.
bool PrepareGrid(RaceManager& race);
// Creates the cars: `aiCars` in spawn order and `playerClone`.
void FillGrid(RaceManager& race);

}  // namespace RacerSpawner

}  // namespace game
