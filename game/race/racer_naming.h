#pragma once
// Names and markers of the racers on the grid: "(Clone)" comes off every car's name, the player's car
// takes the player's name and its pointer, and each computer car a name drawn from the names list (never
// twice in a race), a floating name tag and its pointer.

#include <string>
#include <vector>

namespace game {

class RaceManager;

namespace RacerNaming {

void NameRacers(RaceManager& race);
// Appends every line of the "RacerNames" resource, in order and empty ones too, to `names`;
// `opponentNames` holds the text while it is read.
void LoadNames(std::vector<std::string>& names, std::string& opponentNames);

}  // namespace RacerNaming

}  // namespace game
