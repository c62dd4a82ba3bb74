#pragma once
// The options screen, a pop-up over the menu: music and sound effects, the language, the steering
// assist, the control scheme with the driving-assist and tilt sliders, advertising consent and the
// privacy policy, sign-in with the achievements and leaderboard lists, and more games.

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

// Builds the screen (hidden) on `canvas`; answers its top object, to show when Options is pressed.
engine::SceneObject& BuildOptionsScreen(engine::Scene& scene, engine::SceneObject& canvas);

}  // namespace content
