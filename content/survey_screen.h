#pragma once
// The survey under the results of a quick race (when switched on), with its thanks, and the word of
// advice after a race without a star.

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {
// Builds the band along the bottom of the results pop-up `popUp`; `endPanel` (the way on from the
// results) stays hidden while the question waits for an answer.
void BuildSurveyScreen(engine::Scene& scene, engine::SceneObject& popUp, engine::SceneObject& endPanel);
}  // namespace content
