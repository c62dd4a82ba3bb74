#pragma once
// Registers the race screen's marker components with the template reader ("RacerPointer" with "height"
// and "color", "RacerNameTag" with "height"), so the race controller's marker templates are plain data.

namespace game {
void RegisterRaceScreenComponents();
}  // namespace game
