// The ray casts of PhysicsWorld. They walk Bullet's broad-phase tree themselves, so that a collider is
// turned away by layer or by owner before any narrow-phase work, boxes and spheres are tested exactly
// (Bullet's generic convex cast is much slower), mesh chunks go straight to their bounding-volume tree,
// and hits land in the caller's buffer. Nothing here allocates.

#include <cmath>
#include <limits>

#include "engine/physics/physics_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {

using physics_detail::ColliderRecord;
using physics_detail::FromBt;
using physics_detail::ObjectKind;
using physics_detail::ObjectTag;
using physics_detail::ToBt;

namespace {

// Nearest triangle of one chunk; Bullet culls the triangles beyond the fraction it is given back.
struct NearestTriangle final : public btTriangleRaycastCallback {
    NearestTriangle(const btVector3& from, const btVector3& to, btScalar limit) : btTriangleRaycastCallback(from, to) {
        m_hitFraction = limit;
    }
    btScalar reportHit(const btVector3& normalLocal, btScalar fraction, int, int triangleIndex) override {
        normal = normalLocal;
        triangle = triangleIndex;
        hit = true;
        return fraction;
    }
    btVector3 normal{0, 1, 0};
    int triangle = -1;
    bool hit = false;
};

// Entry distance of a ray into a box in the box's frame; false when it misses, or starts inside.
bool RayBox(const btTransform& pose, const Vector3& half, const btVector3& from, const btVector3& dir, float limit,
            float& distance, btVector3& normal) {
    const btVector3 o = pose.invXform(from);
    const btVector3 d = pose.getBasis().transpose() * dir;
    const float h[3] = {half.x, half.y, half.z};
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    int axis = -1;
    float side = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            if (std::fabs(o[i]) > h[i]) return false;
            continue;
        }
        const float inv = 1.0f / d[i];
        float t1 = (-h[i] - o[i]) * inv;
        float t2 = (h[i] - o[i]) * inv;
        float s = -1.0f;  // moving up this axis, the ray comes in through the negative face
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1.0f;
        }
        if (t1 > tNear) {
            tNear = t1;
            axis = i;
            side = s;
        }
        if (t2 < tFar) tFar = t2;
        if (tNear > tFar) return false;
    }
    if (axis < 0 || tNear < 0.0f || tNear > limit) return false;
    btVector3 local(0, 0, 0);
    local[axis] = side;
    distance = tNear;
    normal = pose.getBasis() * local;
    return true;
}

bool RaySphere(const btVector3& center, float radius, const btVector3& from, const btVector3& dir, float limit,
               float& distance, btVector3& normal) {
    const btVector3 m = from - center;
    const float b = m.dot(dir);
    const float c = m.dot(m) - radius * radius;
    if (c <= 0.0f) return false;  // starts inside
    if (b > 0.0f) return false;   // outside and pointing away
    const float discriminant = b * b - c;
    if (discriminant < 0.0f) return false;
    const float t = -b - std::sqrt(discriminant);
    if (t < 0.0f || t > limit) return false;
    distance = t;
    normal = (from + dir * t - center) / radius;
    return true;
}

class RayCollector final : public btBroadphaseRayCallback {
public:
    RayCollector(const btVector3& from, const btVector3& dir, float length, std::uint32_t mask,
                 const RigidBody* ignore, RaycastHit* hits, int capacity, bool nearestOnly)
        : from_(from), dir_(dir), to_(from + dir * length), length_(length), limit_(length), mask_(mask),
          ignore_(ignore), hits_(hits), capacity_(capacity), nearestOnly_(nearestOnly) {
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = length;
    }

    const btVector3& To() const { return to_; }
    int Count() const { return count_; }

    bool process(const btBroadphaseProxy* proxy) override {
        if ((static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask_) == 0) return true;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* tag = static_cast<const ObjectTag*>(object->getUserPointer());
        if (tag == nullptr || (ignore_ != nullptr && tag->owner == ignore_)) return true;
        switch (tag->kind) {
        case ObjectKind::Standalone:
            TestConvex(*tag->collider, object->getWorldTransform());
            break;
        case ObjectKind::Body: {
            const auto& body = *tag->body;
            const btTransform& pose = object->getWorldTransform();
            for (std::size_t i = 0; i < body.children.size(); ++i) {
                const ColliderRecord& child = *body.children[i];
                if ((child.shapeTag.layerBit & mask_) == 0) continue;
                TestConvex(child, pose * body.compound->getChildTransform(static_cast<int>(i)));
            }
            break;
        }
        case ObjectKind::Chunk:
            TestChunk(*tag, object->getWorldTransform());
            break;
        }
        return true;
    }

private:
    void TestConvex(const ColliderRecord& r, const btTransform& pose) {
        float distance = 0.0f;
        btVector3 normal;
        const bool hit = r.collider->Kind() == ColliderKind::Box
                             ? RayBox(pose, r.halfExtents, from_, dir_, limit_, distance, normal)
                             : RaySphere(pose.getOrigin(), r.radius, from_, dir_, limit_, distance, normal);
        if (hit) Offer(distance, normal, r, -1);
    }

    void TestChunk(const ObjectTag& tag, const btTransform& pose) {
        btVector3 from = from_, to = to_;
        if (!tag.identityPose) {
            from = pose.invXform(from_);
            to = pose.invXform(to_);
        }
        NearestTriangle nearest(from, to, limit_ / length_);
        tag.chunk->shape->performRaycast(&nearest, from, to);
        if (!nearest.hit) return;
        btVector3 normal = tag.identityPose ? nearest.normal : pose.getBasis() * nearest.normal;
        normal.safeNormalize();
        const int triangle = nearest.triangle >= 0 && static_cast<std::size_t>(nearest.triangle) < tag.chunk->sourceTriangle.size()
                                 ? tag.chunk->sourceTriangle[nearest.triangle]
                                 : -1;
        Offer(nearest.m_hitFraction * length_, normal, *tag.collider, triangle);
    }

    void Offer(float distance, const btVector3& normal, const ColliderRecord& r, int triangle) {
        if (distance > limit_) return;
        RaycastHit hit;
        hit.point = FromBt(from_ + dir_ * distance);
        hit.normal = FromBt(normal);
        hit.distance = distance;
        hit.collider = r.collider;
        hit.rigidBody = r.body != nullptr ? r.body->body : nullptr;
        hit.triangleIndex = triangle;
        if (nearestOnly_) {
            hits_[0] = hit;
            count_ = 1;
            limit_ = distance;
            return;
        }
        // One hit per collider: a mesh's chunks meet at their edges, and a ray there sees two of them.
        for (int k = 0; k < count_; ++k) {
            if (hits_[k].collider != hit.collider) continue;
            if (distance < hits_[k].distance) hits_[k] = hit;
            UpdateLimit();
            return;
        }
        if (count_ < capacity_) {
            hits_[count_++] = hit;
        } else {
            hits_[Farthest()] = hit;  // nearer than the farthest kept, or the limit would have refused it
        }
        UpdateLimit();
    }

    int Farthest() const {
        int farthest = 0;
        for (int k = 1; k < count_; ++k)
            if (hits_[k].distance > hits_[farthest].distance) farthest = k;
        return farthest;
    }

    // Once the buffer is full, nothing beyond its farthest hit can get in.
    void UpdateLimit() { limit_ = count_ == capacity_ ? hits_[Farthest()].distance : length_; }

    btVector3 from_, dir_, to_;
    float length_, limit_;
    std::uint32_t mask_;
    const RigidBody* ignore_;
    RaycastHit* hits_;
    int capacity_;
    int count_ = 0;
    bool nearestOnly_;
};

// False for a ray that cannot hit anything (no direction, no length).
bool PrepareRay(const Ray& ray, float maxDistance, btVector3& from, btVector3& dir, float& length) {
    const float directionLength = ray.direction.Magnitude();
    if (!(directionLength > 1e-12f) || !(maxDistance > 0.0f) || !std::isfinite(directionLength)) return false;
    length = std::fmin(maxDistance, Physics::MaxRayDistance);
    from = ToBt(ray.origin);
    dir = ToBt(ray.direction / directionLength);
    return std::isfinite(ray.origin.x) && std::isfinite(ray.origin.y) && std::isfinite(ray.origin.z);
}

}  // namespace

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                           const RigidBody* ignore) const {
    btVector3 from, dir;
    float length = 0.0f;
    if (!PrepareRay(ray, maxDistance, from, dir, length)) return false;
    RaycastHit nearest;
    RayCollector collector(from, dir, length, layerMask, ignore, &nearest, 1, true);
    impl_->broadphase.rayTest(from, collector.To(), collector);
    if (collector.Count() == 0) return false;
    hit = nearest;
    return true;
}

int PhysicsWorld::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> hits, float maxDistance,
                                  std::uint32_t layerMask, const RigidBody* ignore) const {
    btVector3 from, dir;
    float length = 0.0f;
    if (hits.empty() || !PrepareRay(ray, maxDistance, from, dir, length)) return 0;
    RayCollector collector(from, dir, length, layerMask, ignore, hits.data(), static_cast<int>(hits.size()), false);
    impl_->broadphase.rayTest(from, collector.To(), collector);
    return collector.Count();
}

}  // namespace engine
