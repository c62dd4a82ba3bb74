#pragma once
// The race screen's pressable part, as widgets over the race: the pause button beside the times
// (top right), the pause pop-up (resume, back to the menu) and the failure pop-up of a knocked-out
// player (race again, back to the menu). The running HUD itself is drawn by the front end from RaceUI.
// Track scenes add it with BuildRaceScreen, after the race controller and its RaceUI.

namespace engine {
class Scene;
}

namespace content {
void BuildRaceScreen(engine::Scene& scene);
}  // namespace content
