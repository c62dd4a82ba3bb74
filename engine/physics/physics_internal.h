#pragma once
// Book-keeping shared by the physics sources: what the world keeps per collider and per body, and the
// tags it hangs on Bullet's objects and shapes. Not for use outside engine/physics/.

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math.h"
#include "engine/physics/triangle_grid.h"

namespace engine {
class Collider;
class Transform;
class RigidBody;
}  // namespace engine

namespace engine::physics_detail {

struct ColliderRecord;
struct BodyRecord;

// Friction of every static object the world makes (mesh pieces and standalone colliders).
inline constexpr float kFriction = 0.6f;

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform MakeTransform(Vector3 position, Quaternion rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

// On every shape the world makes: the compound child filter and the ray casts read the layer from it.
struct ShapeTag {
    std::uint32_t layerBit = 1;
    std::uint32_t collidesWith = ~0u;
    ColliderRecord* collider = nullptr;
};

enum class ObjectKind : std::uint8_t { Standalone, Chunk, Body };

// User pointer of every collision object the world makes.
struct ObjectTag {
    ObjectKind kind = ObjectKind::Standalone;
    bool dynamic = false;  // a non-kinematic body
    bool trigger = false;
    bool sideContactsAtCentreHeight = false;  // a body whose sideways contacts are moved (see the world)
    const RigidBody* owner = nullptr;         // the body this object is or rides on
    ColliderRecord* collider = nullptr;
    BodyRecord* body = nullptr;
};

// One piece of a mesh collider for contacts: its own triangle list, bounding-volume tree and
// broad-phase entry.
struct MeshChunk {
    std::vector<int> indices;  // three per triangle, into the collider's vertex buffer
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
    // Which triangle edges are shared and how they fold, so contacts on an edge inside a flat road take
    // the face's normal (see AdjustContact in physics_world.cpp).
    std::unique_ptr<btTriangleInfoMap> edges;
    std::unique_ptr<btCollisionObject> object;
    ObjectTag tag;
};

struct ColliderRecord {
    Collider* collider = nullptr;
    std::uint32_t id = 0;   // creation order: sorts contact pairs the same way on every run
    std::size_t index = 0;  // in the world's list
    int layer = 0;
    bool trigger = false;
    BodyRecord* body = nullptr;  // the body whose compound holds it, or that a trigger rides on
    int childIndex = -1;         // in the body's compound

    // Box and sphere: the shape, and where it sits in its object's frame (scale applied).
    std::unique_ptr<btConvexInternalShape> shape;
    Vector3 halfExtents;
    float radius = 0.0f;
    btTransform offset = btTransform::getIdentity();
    ShapeTag shapeTag;

    // A collider that is not part of a compound: its own collision object (or its mesh chunks).
    std::unique_ptr<btCollisionObject> object;
    ObjectTag tag;
    std::vector<float> vertices;
    std::vector<std::unique_ptr<MeshChunk>> chunks;

    // Ray casts: static colliders sit in the world's list of ray statics (at `rayLeaf`, -1 when not
    // there); a mesh keeps its triangles in a grid of its own, in the frame `meshPose` places in the world.
    int rayLeaf = -1;
    TriangleGrid triangleGrid;
    btTransform meshPose = btTransform::getIdentity();
    bool meshIdentity = true;
};

struct BodyRecord {
    RigidBody* body = nullptr;
    std::size_t index = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rigid;
    ObjectTag tag;
    std::vector<ColliderRecord*> children;  // compound children, in child order
    std::vector<ColliderRecord*> riders;    // triggers riding on the body
    // Inertia per kilogram its colliders last gave the body; a body whose colliders are all switched off
    // (a car turned ghost) keeps it, as its mass has not moved.
    btVector3 collidersInertiaPerKg{0, 0, 0};
    std::uint32_t layerBits = 1;
    std::uint32_t collidesWith = ~0u;
    bool layersDirty = false;
    btVector3 velocityBefore{0, 0, 0};  // at the start of the step, for contact reports
    btVector3 angularVelocityBefore{0, 0, 0};
    btVector3 boundsMin{0, 0, 0},
        boundsMax{0, 0, 0};  // of the compound where the body is now, for rays  // a child changed layer:
                             // rebuild the filter words before the step
    Vector3 lastPosition;    // object pose last written or read, to notice teleports by game code
    Quaternion lastRotation;
};

// What the world watches of a collider that is not part of a compound, to notice game code moving it:
// its object's transform and the pose last given to Bullet. Kept in a list of their own in step with the
// collider list, so the check each step reads these few bytes instead of each record and collider.
struct PoseWatch {
    const Transform* transform = nullptr;
    Vector3 lastPosition;
    Quaternion lastRotation;
    bool watched = false;  // placed on its own (static, or riding a body as a trigger)
};

// A static collider's world bounds, for the ray casts, with what a ray asks of it before its bounds:
// every ray reads the whole list, and these spare it a visit to each record and collider.
struct RayStatic {
    btVector3 lo, hi;
    ColliderRecord* record = nullptr;
    std::uint32_t layerBit = 0;
    bool trigger = false;
    bool mesh = false;
};

// Counts every refresh of a body's bounds, in any world: what is built from the bounds (BodyGrid) stays
// valid while the count holds.
inline std::uint64_t boundsRefreshes = 0;

// Bounds of the body where it is now (Bullet's own lag a step behind, from before integration).
inline void RefreshBounds(BodyRecord& b) {
    b.rigid->getCollisionShape()->getAabb(b.rigid->getWorldTransform(), b.boundsMin, b.boundsMax);
    ++boundsRefreshes;
}

}  // namespace engine::physics_detail
