#pragma once
// The rate-me pop-up of the menu: five stars, Rate and Later, offered on returning to the menu until the
// player has rated the game once.

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {
// Builds the hidden pop-up on `canvas` with the components that offer it; returns the pop-up.
engine::SceneObject& BuildRateMeScreen(engine::Scene& scene, engine::SceneObject& canvas);
}  // namespace content
