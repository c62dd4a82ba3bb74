#pragma once
// The race controller of a track scene and what the race needs beside it: the controller with the
// track's path, grid and gates, the mirror switch, the computer cars' templates from "PlayerVehicles",
// the markers over the cars and the framework's own podium purse; the rank keeper, the race UI, the
// shadow projector, the player car's upgrades, the sound, and the cameras with their effects.

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

struct TrackLayout;
struct TrackRoutes;

void BuildRaceController(engine::Scene& scene, const TrackLayout& layout, const TrackRoutes& routes,
                         engine::SceneObject& checkpoints, bool forceMirror);

}  // namespace content
