#pragma once
// The rigid-body world of one scene, over Bullet. The frame loop steps it once per fixed step, after
// every component's OnPhysicsStep:
//   1. picks up what game code changed: layers, moved static and kinematic colliders, teleported bodies;
//   2. advances Bullet by one fixed step (gravity -9.81 m/s^2 along -y);
//   3. writes the poses of dynamic bodies to their transforms;
//   4. diffs this step's contacts and trigger overlaps against the last step's and calls
//      OnContactEnter/Stay/Exit and OnTriggerEnter/Exit on the active components of both objects
//      (and of the body's object when a collider sits below its body).
// Colliders and bodies add and remove themselves; find the world with scene.Module<PhysicsWorld>().

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/layers.h"
#include "engine/math.h"
#include "engine/physics/physics.h"
#include "engine/physics/ray.h"
#include "engine/physics/ray_filter.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene.h"

class btDiscreteDynamicsWorld;

namespace engine {

class Collider;
class RigidBody;

class PhysicsWorld final : public SceneModule {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void PhysicsStep(float fixedDeltaTime) override;

    // See Physics::Raycast and Physics::RaycastNonAlloc.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Physics::MaxRayDistance,
                 std::uint32_t layerMask = Layers::DefaultRaycastLayers,
                 const RigidBody* ignore = nullptr) const;
    // The nearest hit that `filter` keeps; `hit` is left untouched when there is none.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                 const RayFilter& filter) const;
    // Nearest hits of rays that share a direction and a length (a wheel's rays across its tyre): each
    // `hits[i]` becomes the hit Raycast with `filter` gives ray i alone, and what depends only on the
    // direction, and the static colliders under all the rays, is worked out once. Returns a bit per ray
    // that hit (for the first MaxParallelRays); the others' hits are left untouched.
    static constexpr std::size_t MaxParallelRays = 8;
    std::uint32_t RaycastParallel(std::span<const Vector3> origins, Vector3 direction,
                                  std::span<RaycastHit* const> hits, float maxDistance,
                                  std::uint32_t layerMask, const RayFilter& filter) const;
    int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> hits,
                        float maxDistance = Physics::MaxRayDistance,
                        std::uint32_t layerMask = Layers::DefaultRaycastLayers,
                        const RigidBody* ignore = nullptr) const;

    Vector3 Gravity() const;
    void SetGravity(Vector3 gravity);

    Scene& GetScene() const { return scene_; }
    int ColliderCount() const;
    int BodyCount() const;
    // Bullet broad-phase entries, counting each mesh chunk.
    int CollisionObjectCount() const;
    // Bullet's own world, for benchmarks that compare against Bullet's plain queries.
    btDiscreteDynamicsWorld& BulletWorld();

    // Called by the components.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void RebuildCollider(Collider& collider);
    void AddBody(RigidBody& body);
    // After a change of mass, centre of mass, drag or kinematic flag; keeps the body's velocities.
    void RebuildBody(RigidBody& body);
    void RemoveBody(RigidBody& body);

    struct Impl;

private:
    Scene& scene_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
