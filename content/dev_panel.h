#pragma once
// The developer panel of the menu: the developer tools behind a DEV button, for testing progress,
// stored data and screenshots. Built only when the developer switch is on (`racer --dev`); a player's
// game has neither the button nor the panel.

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

void EnableDeveloperPanel(bool enabled);
bool DeveloperPanelEnabled();
// With the switch on: the DEV button and its hidden pop-up on `canvas`; returns the pop-up. Otherwise
// builds nothing and returns nullptr.
engine::SceneObject* BuildDevPanel(engine::Scene& scene, engine::SceneObject& canvas);

}  // namespace content
