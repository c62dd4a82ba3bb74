#pragma once
// The toast that shows the game's local notifications when they fall due while it runs, on a canvas
// above every screen that lives through all scene loads.

namespace engine {
class Scene;
}

namespace content {
void BuildNotificationToast(engine::Scene& scene);
}  // namespace content
