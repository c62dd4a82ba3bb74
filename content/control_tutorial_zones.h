#pragma once
// The touch-controls tutorial's zones on the first track (the track of the first stage, which the
// first quick race runs too), found from the road itself, in driving order:
//   1. soon after the start, on the straight: steering, either side;
//   2. before the first real bend: steering, to the bend's side;
//   3. before the first brake zone: braking while steering into its corner;
//   4. before the next brake zone: braking, either side; the last zone.
// Each is a trigger across the road between the walls ("ControlZone_N"), under `container`, the
// normal driving direction's start-line group, so the mirrored race has none.

#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

struct TrackDefinition;

// The track of the first stage of the catalogue; false while no catalogue is loaded.
bool IsControlTutorialTrack(const std::string& trackName);

// `line` is the sampled closed centre line in driving order, starting at the start line; `wallAt` the
// distance from it to the walls.
void PlaceControlTutorialZones(engine::Scene& scene, engine::SceneObject& container,
                               const TrackDefinition& track, const std::vector<engine::Vector3>& line,
                               float wallAt);

}  // namespace content
