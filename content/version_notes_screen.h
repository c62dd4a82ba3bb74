#pragma once
// The news of this version, shown once in the menu after an update (or the first start).

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {
// Builds the hidden pop-up on `canvas` with the component that shows it; returns the pop-up.
engine::SceneObject& BuildVersionNotesScreen(engine::Scene& scene, engine::SceneObject& canvas);
}  // namespace content
