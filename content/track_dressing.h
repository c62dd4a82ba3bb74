#pragma once
// What makes each track a place a player remembers, built around the road once the road is laid: the
// harbour's quay, cranes, ships and container stacks; the canyon's rock walls, mesas and boulders; the
// forest's pine-lined road and hills; the airfield's runway markings, lights, hangars and tower. Also the
// tyre marks and dust of the race. A track file names its dressing ("dressing": "harbour"); a track
// without one keeps only the scenery its file lists.

#include <vector>

#include "engine/math.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

struct TrackDefinition;

struct TrackSurroundings {
    const TrackDefinition& track;
    const std::vector<engine::Vector3>& line;  // the sampled centre line
    float wallAt;                              // metres from the centre line to the walls
    engine::Vector2 lo, hi;                    // the ground's corners (x, z)
};

void DressTrack(engine::Scene& scene, engine::SceneObject& world, const TrackSurroundings& around);

}  // namespace content
