#pragma once
// Scene-level physics queries and the layer collision matrix.
//
// Ray casts hit every collider whose layer is in `layerMask`, triggers included, and never a collider
// the ray starts inside. `ignore` skips one body's colliders before any narrow-phase work (a car's own
// suspension rays). Hot paths should cache the scene's PhysicsWorld and call it directly; these forms
// find it on each call (cheaply, but not for free).

#include <cstdint>
#include <span>

#include "engine/layers.h"
#include "engine/physics/ray.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class RigidBody;
class Scene;

namespace Physics {

// Longest ray, in metres; longer (or infinite) distances are cut to it.
inline constexpr float MaxRayDistance = 10000.0f;

// Nearest hit within maxDistance. `hit` is left untouched when nothing is hit.
bool Raycast(Scene& scene, const Ray& ray, RaycastHit& hit, float maxDistance = MaxRayDistance,
             std::uint32_t layerMask = Layers::DefaultRaycastLayers, const RigidBody* ignore = nullptr);
// Every collider along the ray (its nearest hit on each), written into `hits` in no particular order;
// returns how many were written. When more colliders are hit than fit, the nearest ones are kept.
// Allocates nothing.
int RaycastNonAlloc(Scene& scene, const Ray& ray, std::span<RaycastHit> hits,
                    float maxDistance = MaxRayDistance,
                    std::uint32_t layerMask = Layers::DefaultRaycastLayers,
                    const RigidBody* ignore = nullptr);

// The collision matrix, shared by every scene; changes apply on each world's next step. By default
// every layer collides with every other, except "IgnoreCollision", which meets only "Default",
// "Track" and "Boundaries" (the ground, the road and the walls that keep a car on it), never a car.
void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
bool GetIgnoreLayerCollision(int layerA, int layerB);
// Layers that `layer` collides with.
std::uint32_t LayerCollisionMask(int layer);
// Back to the defaults above (tests).
void ResetLayerCollisions();
// Bumped on every change of the matrix, so worlds notice one without comparing it.
std::uint32_t LayerCollisionVersion();

}  // namespace Physics
}  // namespace engine
