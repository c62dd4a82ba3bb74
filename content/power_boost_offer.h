#pragma once
// The power-boost offer of a race scene, on the starting grid until the countdown begins: a video for
// one race with the car's top speed (StatRewardButton), and the confirmation once it has been watched.

namespace engine {
class Scene;
}

namespace content {
void BuildPowerBoostOffer(engine::Scene& scene);
}  // namespace content
