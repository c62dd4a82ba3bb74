#pragma once
// The objects of a track scene that the race reads: the finish trigger, the path nodes of both driving
// directions with their grids and start lines (brake zones belong to one direction, so they sit under
// its start line), the slow zones, and the timed gates and speed traps with their gantries. The race
// controller that reads them is set up by track_race_controller.

#include <vector>

#include "engine/math.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

struct TrackDefinition;

// The track as the builders lay it out: the sampled centre line, its cumulative distances and the
// distance from the centre line to the walls (metres).
struct TrackLayout {
    const TrackDefinition& track;
    const std::vector<engine::Vector3>& line;
    const std::vector<float>& cumulative;
    float wallAt;
};

// The containers of the two driving directions, as the mirror switch swaps them.
struct TrackRoutes {
    engine::SceneObject* path;
    engine::SceneObject* pathMirror;
    engine::SceneObject* spawn;
    engine::SceneObject* spawnMirror;
    engine::SceneObject* startLine;
    engine::SceneObject* startLineMirror;
};

// The trigger "FinishLine" across the whole width between the walls at the first point.
void BuildFinishLine(engine::Scene& scene, const TrackLayout& layout);
// "Path" and "PathMirror", "SpawnPoints" and "SpawnPointsMirror", and the start lines with their chequer,
// painted grid slots and brake zones.
TrackRoutes BuildRoutes(engine::Scene& scene, const TrackLayout& layout);
// "SlowZones": one trigger over each zone's length with its yellow bars.
void BuildSlowZones(engine::Scene& scene, const TrackLayout& layout);
// "Checkpoints": the timed gates and speed traps, each with its gantry and lamps.
engine::SceneObject& BuildCheckpoints(engine::Scene& scene, const TrackLayout& layout, bool forceMirror);

}  // namespace content
