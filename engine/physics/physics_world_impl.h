#pragma once
// The inside of PhysicsWorld, shared by its sources (stepping and book-keeping, ray queries).

#include <memory>
#include <vector>

#include "engine/physics/body_grid.h"
#include "engine/physics/bullet_memory_pool.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/static_ray_grid.h"
#include "engine/scene_object.h"

namespace engine {

// Keeps pairs apart by layer before Bullet builds any collision algorithm for them, and skips pairs
// that can never produce a contact (static against static, a body against its own riding trigger).
struct LayerPairFilter : public btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& owner);
    ~Impl();

    PhysicsWorld& owner;
    // First, so that the pool serves every block Bullet takes for this world.
    struct PoolInstaller {
        PoolInstaller() { BulletMemoryPool::Install(); }
    } poolInstaller;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    LayerPairFilter filter;
    physics_detail::ContactTracker contacts;
    // Static colliders for ray casts, one entry per collider however many chunks Bullet holds for a
    // mesh. A track has about ten, so a flat list read in order beats walking a tree to each of them.
    std::vector<physics_detail::RayStatic> rayStatics;
    // The same entries by where they are, for short rays.
    physics_detail::StaticRayGrid rayStaticGrid;
    // Every layer an entry has been on: a ray on none of them skips the list.
    std::uint32_t rayStaticLayers = 0;

    std::vector<std::unique_ptr<physics_detail::ColliderRecord>> colliders;
    std::vector<physics_detail::PoseWatch> poses;  // one per collider, at the collider's index
    std::vector<std::unique_ptr<physics_detail::BodyRecord>> bodies;
    // The kinematic ones, for rays that test no moving body (a car's suspension would otherwise walk
    // every car of the field for each of its rays); rebuilt when a body is built or removed.
    std::vector<const physics_detail::BodyRecord*> kinematicBodies;
    bool kinematicBodiesDirty = true;
    // The bodies by where they are, for nearest-hit casts (brought up to date by the casts themselves).
    physics_detail::BodyGrid bodyGrid;
    std::uint32_t nextColliderId = 1;
    std::uint32_t matrixVersion = 0;
    std::uint64_t layerChanges = SceneObject::LayerChanges();  // as of the last SyncLayers
    int objectCount = 0;
    int stepsSinceStaticAdded = -1;  // -1: the static tree is up to date

    // Building and placing colliders.
    void SetLayerBits(physics_detail::ColliderRecord& r);
    void MakeShape(physics_detail::ColliderRecord& r);
    void BuildChunks(physics_detail::ColliderRecord& r);
    void AttachStandalone(physics_detail::ColliderRecord& r, physics_detail::BodyRecord* rider);
    void DetachStandalone(physics_detail::ColliderRecord& r);
    void PlaceStandalone(physics_detail::ColliderRecord& r, Vector3 position, Quaternion rotation);
    void AddObject(btCollisionObject& object, std::uint32_t group, std::uint32_t mask);
    void RemoveObject(btCollisionObject& object);
    void WakeBodiesNear(const btCollisionObject& object);
    void OptimiseStaticTree();
    void PlaceRayLeaf(physics_detail::ColliderRecord& r, const btTransform& pose);
    void RemoveRayLeaf(physics_detail::ColliderRecord& r);
    physics_detail::BodyRecord* BodyFor(const Collider& collider) const;
    void BuildBody(physics_detail::BodyRecord& b);
    void RemoveRigid(physics_detail::BodyRecord& b);
    void Detach(physics_detail::ColliderRecord& r);

    const std::vector<const physics_detail::BodyRecord*>& KinematicBodies();

    // One step.
    void SyncLayers();
    void SyncPoses();
    void WriteBack();
};

}  // namespace engine
