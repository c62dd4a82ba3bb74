#pragma once
// The results pop-up of a race scene (hidden until the race ends for the player): title and background
// by stars, three stars, the position, the coins and experience earned, a hint while stars are missing,
// and the continue button back to the menu. Track scenes add it with BuildResultsScreen.

namespace engine {
class Scene;
}

namespace content {
void BuildResultsScreen(engine::Scene& scene);
}  // namespace content
