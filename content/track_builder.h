#pragma once
// The track scene builder: turns a track file (resources/Tracks/<Name>.json) into a race scene.
//
// A track file gives the centre line as control points (x, z) of a closed uniform Catmull-Rom curve in
// driving order, the start line at the first point; the road width, walls, kerbs; the spacing of the
// path nodes; the starting grid; timed checkpoints and speed traps as shares of the lap; brake zones
// before sharp corners and slow zones on straights; the weathers a race may bring; colours, trees and
// simple props. Every track races both ways: the mirrored variant drives the same road the other
// way round on its own path ("PathMirror") and grid ("SpawnPointsMirror"), switched by MirrorSetter.
//
// The scene gets: "Path" (WaypointCircuit and nodes), "SpawnPoints", "Checkpoints" (children named
// "Checkpoint(TimeCheckpoint)_N" and "SpeedTrap_N"), brake zones ("BrakeZone_N", under the start-line
// containers, as they belong to one driving direction), slow zones ("SlowZone_N"), the weather
// ("Weather"), a trigger "FinishLine" tagged "FinishLine", the
// road tagged "Track" on layer "Track", walls on "Boundaries", ground, kerbs, a chequered start line,
// trees and props as MeshRenderer meshes, and the race controller with its collaborators.
//
// The builder only puts the pieces together in order: track_centre_line lays out the frames,
// track_geometry the road and walls, track_scenery and track_dressing what stands off the road, and
// track_race_wiring the objects the race reads, track_race_controller the race controller and its
// collaborators.

#include <vector>

// The centre line's sampling is part of what callers of the builder use (the season screen's outlines).
#include "content/track_centre_line.h"
#include "content/track_file.h"
#include "engine/math.h"

namespace engine {
class Scene;
}

namespace content {

// Builds the whole race scene. `forceMirror` makes the scene race the mirrored way whatever the stage.
void BuildTrackScene(engine::Scene& scene, const TrackDefinition& track, bool forceMirror);

}  // namespace content
