#pragma once
// The time trial's widgets: its panel on the race HUD (the split against the ghost, the last lap, the
// ghost's lap) and the menu's pop-up that picks the track, its direction and the car.

namespace engine {
class Button;
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

// Under the race's times, top-right, and the way back to the menu once the laps are done; built into a
// time trial's scene only.
void BuildTimeTrialPanel(engine::Scene& scene, engine::SceneObject& canvas);
// The menu's pop-up (hidden); `opener` opens it. Returns its top object, to be drawn over the menu.
engine::SceneObject& BuildTimeTrialPopUp(engine::Scene& scene, engine::SceneObject& canvas,
                                         engine::Button& opener);

}  // namespace content
