#pragma once
// The race screen's card of the controls before a new player's first race: a title, one text per kind
// of device and its "ControlsCardCloseButton", on a canvas of its own over the race screen and the grid's
// power-boost offer; the ControlsCard component decides whether it shows.

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {
void BuildControlsCard(engine::Scene& scene);
}  // namespace content
