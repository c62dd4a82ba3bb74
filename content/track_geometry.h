#pragma once
// The meshes of a track that cars drive on and into: the ground, the road with its markings and kerbs,
// the walls, the chequered start line and the grid slots painted on it, the gate gantries, the brake-zone
// rumble bars, the slow-zone bars and the tyre stacks outside the brake-zone corners. Each is laid out
// along the centre line's frames; the objects the race reads (paths, gates, triggers) are made by the
// race wiring.

#include <string>
#include <vector>

#include "content/track_centre_line.h"
#include "engine/mesh.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

struct TrackDefinition;

constexpr float GROUND_Y = -0.05f;  // under the road so the two never fight for a pixel

// One mesh as a child object on a layer; with `collider`, a static mesh collider of one chunk.
engine::SceneObject& MeshObject(engine::Scene& scene, const std::string& name, engine::SceneObject* parent,
                                engine::Mesh&& mesh, int layer, bool collider);

// Ground over the bounds `lo`..`hi` (x, z), the road tagged "Track", its markings, kerbs and walls.
void BuildRoad(engine::Scene& scene, engine::SceneObject& world, const TrackDefinition& track,
               const std::vector<engine::Vector3>& line, const std::vector<float>& cumulative, float wallAt,
               engine::Vector2 lo, engine::Vector2 hi);
// Chequered band across the road at the start line.
void AddChequer(engine::Mesh& mesh, const TrackFrame& at, float roadWidth);
// White outline of a grid slot, painted on the road.
void AddSlotMarking(engine::Mesh& mesh, const TrackFrame& at);
// Two posts and a banner over the road, in the local frame of the gate.
engine::Mesh GantryMesh(float span, engine::Color color);
// Red and white rumble bars across the road, in the zone's own frame, from its trigger on.
engine::Mesh BrakeZoneMarkings(float roadWidth);
// Yellow bars across the road every few metres from `from` to `to` metres along the lap.
engine::Mesh SlowZoneBars(const std::vector<engine::Vector3>& line, const std::vector<float>& cumulative,
                          float from, float to, float roadWidth);
// Tyre stacks on the run-off outside each brake-zone corner.
void BuildTyreBarriers(engine::Scene& scene, const TrackDefinition& track,
                       const std::vector<engine::Vector3>& line, const std::vector<float>& cumulative,
                       float wallAt);

}  // namespace content
