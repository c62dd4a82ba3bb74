#pragma once
// The scenery a track file lists off the road: flat pads (car parks, aprons), box props, and trees
// scattered over the ground clear of the road and its walls. Nothing here collides: cars never reach it.

#include <vector>

#include "engine/math.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

struct TrackDefinition;

// `lo`..`hi` are the ground's corners (x, z); the trees stand inside them.
void BuildScenery(engine::Scene& scene, engine::SceneObject& world, const TrackDefinition& track,
                  const std::vector<engine::Vector3>& line, float wallAt, engine::Vector2 lo,
                  engine::Vector2 hi);

}  // namespace content
