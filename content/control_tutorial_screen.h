#pragma once
// The race screen's part of the touch-controls tutorial: the two layouts of the touch controls
// ("RigTouchGame", "RigTouchTutorial": the tutorial one names each pad), the lit-up hint areas over the
// pads, the hint panel with its "TutorialNextButton", and the NewControlTutorialManager that runs them.

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {
void BuildControlTutorial(engine::Scene& scene, engine::SceneObject& canvas);
}  // namespace content
