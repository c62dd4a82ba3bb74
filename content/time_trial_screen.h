#pragma once
// The time trial's widgets: its panel on the race HUD (the split against the ghost, the last lap, the
// ghost's lap) and the menu's pop-up that picks the track, its direction and the car.

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

// Under the race's times, top-right; shown only in a time trial.
void BuildTimeTrialPanel(engine::Scene& scene, engine::SceneObject& hud);

}  // namespace content
