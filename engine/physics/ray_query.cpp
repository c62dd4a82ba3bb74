// The ray casts of PhysicsWorld. Static colliders are found through the world's own list (one entry
// per collider, however many chunks Bullet holds for a mesh), bodies through their current bounds; a
// collider is turned away by layer or by owner before any narrow-phase work, boxes and spheres are
// tested exactly (Bullet's generic convex cast is much slower), a mesh reads only the cells of its
// triangle grid under the ray, and hits land in the caller's buffer. Nothing here allocates.

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {

using physics_detail::ColliderRecord;
using physics_detail::FromBt;
using physics_detail::ObjectKind;
using physics_detail::ObjectTag;
using physics_detail::ToBt;

namespace {

// Entry distance of a ray into a box in the box's frame; false when it misses, or starts inside.
bool RayBox(const btTransform& pose, const Vector3& half, const btVector3& from, const btVector3& dir,
            float limit, float& distance, btVector3& normal) {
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

bool RaySphere(const btVector3& center, float radius, const btVector3& from, const btVector3& dir,
               float limit, float& distance, btVector3& normal) {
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

// Slab test of the ray against an axis-aligned box, within `limit`; `enter` is where the ray comes in
// (0 when it starts inside). Every ray runs it against each static collider and body it may hit, so it
// is kept small enough to inline.
inline bool RayEntersBox(const btVector3& from, const btVector3& inverse, float limit, const btVector3& lo,
                         const btVector3& hi, float& enter) {
    float tNear = 0.0f, tFar = limit;
    for (int a = 0; a < 3; ++a) {
        const float t1 = (lo[a] - from[a]) * inverse[a];
        const float t2 = (hi[a] - from[a]) * inverse[a];
        tNear = std::max(tNear, std::min(t1, t2));
        tFar = std::min(tFar, std::max(t1, t2));
    }
    enter = tNear;
    return tNear <= tFar;
}

inline bool RayOverlapsBox(const btVector3& from, const btVector3& inverse, float limit, const btVector3& lo,
                           const btVector3& hi) {
    float enter = 0.0f;
    return RayEntersBox(from, inverse, limit, lo, hi, enter);
}

// Static colliders a ray sorts by where it enters their bounds; a scene with more under one ray tests
// the rest in list order.
constexpr int kSortedStatics = 16;
// The same for bodies, in a nearest-hit cast.
constexpr int kSortedBodies = 16;

// Layer and trigger: what a ray asks of a static entry before its bounds.
inline bool Admits(std::uint32_t mask, const RayFilter& filter, const physics_detail::RayStatic& entry) {
    return (entry.layerBit & mask) != 0 && !(filter.skipTriggers && entry.trigger);
}

// Static entries gathered once for several rays, in list order.
struct StaticCandidates {
    static constexpr int CAPACITY = 32;
    std::array<const physics_detail::RayStatic*, CAPACITY> entries;
    int count = 0;
};

class RayCollector {
public:
    RayCollector(const btVector3& from, const btVector3& dir, float length, std::uint32_t mask,
                 const RayFilter& filter, RaycastHit* hits, int capacity, bool nearestOnly)
        : RayCollector(from, dir, InverseOf(dir), length, mask, filter, hits, capacity, nearestOnly) {}

    RayCollector(const btVector3& from, const btVector3& dir, const btVector3& inverse, float length,
                 std::uint32_t mask, const RayFilter& filter, RaycastHit* hits, int capacity,
                 bool nearestOnly)
        : from_(from),
          dir_(dir),
          inverse_(inverse),
          length_(length),
          limit_(length),
          mask_(mask),
          filter_(filter),
          hits_(hits),
          capacity_(capacity),
          nearestOnly_(nearestOnly) {}

    // Large and finite for an axis the ray does not move along, so the slab tests stay finite.
    static btVector3 InverseOf(const btVector3& dir) {
        btVector3 inverse;
        for (int i = 0; i < 3; ++i) inverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
        return inverse;
    }

    int Count() const { return count_; }

    // `statics`, when given, are the static entries gathered once for rays that share them.
    void Run(PhysicsWorld::Impl& impl, const StaticCandidates* statics = nullptr) {
        if (statics != nullptr) {
            TestStatics(*statics);
        } else if ((impl.rayStaticLayers & mask_) != 0) {
            TestStatics(impl);
        }
        if (filter_.staticAndKinematicOnly) {
            for (const physics_detail::BodyRecord* body : impl.KinematicBodies()) TestBody(*body);
        } else if (nearestOnly_) {
            TestBodiesNearestFirst(impl);
        } else {
            for (const auto& body : impl.bodies) TestBody(*body);
        }
    }

private:
    // Nearest bounds first: once a hit is found, a collider whose bounds start beyond it is not opened
    // (the road is hit before the ground just under it is read). Layer and filter come before the
    // bounds: they turn most colliders away for the price of a bit test. A short ray reads only the
    // entries of the static grid's cell under it, in the list's order.
    void TestStatics(PhysicsWorld::Impl& impl) {
        staticCount_ = 0;
        auto offer = [this](const physics_detail::RayStatic& entry) { OfferStatic(entry); };
        const btVector3 to = from_ + dir_ * limit_;
        btVector3 lo = from_, hi = from_;
        lo.setMin(to);
        hi.setMax(to);
        if (!impl.rayStaticGrid.ForEachUnder(impl.rayStatics, lo, hi, offer))
            for (const physics_detail::RayStatic& entry : impl.rayStatics) offer(entry);
        TestSortedStatics();
    }

    void TestStatics(const StaticCandidates& statics) {
        staticCount_ = 0;
        for (int i = 0; i < statics.count; ++i) OfferStatic(*statics.entries[static_cast<std::size_t>(i)]);
        TestSortedStatics();
    }

    void TestSortedStatics() {
        for (int i = 0; i < staticCount_ && statics_[static_cast<std::size_t>(i)].enter <= limit_; ++i)
            TestStatic(*statics_[static_cast<std::size_t>(i)].entry);
    }

    inline void OfferStatic(const physics_detail::RayStatic& entry) {
        if (!Admits(mask_, filter_, entry)) return;
        float enter = 0.0f;
        if (!RayEntersBox(from_, inverse_, limit_, entry.lo, entry.hi, enter)) return;
        if (staticCount_ == kSortedStatics) {
            TestStatic(entry);
            return;
        }
        int at = staticCount_++;
        for (; at > 0 && statics_[static_cast<std::size_t>(at - 1)].enter > enter; --at)
            statics_[static_cast<std::size_t>(at)] = statics_[static_cast<std::size_t>(at - 1)];
        statics_[static_cast<std::size_t>(at)] = {enter, &entry};
    }

    void TestBody(const physics_detail::BodyRecord& body) {
        if (!TestRiders(body)) return;
        if (RayOverlapsBox(from_, inverse_, limit_, body.boundsMin, body.boundsMax)) TestChildren(body);
    }

    // A nearest-hit cast through a pack of cars: the bodies whose bounds it crosses, nearest first, so
    // the cars behind the first one hit are turned away by their bounds alone. The bodies come from the
    // grid cells under the ray (the whole list for a ray too long for the grid); bodies entered at the
    // same distance go in list order, so the grid finds what the list would.
    void TestBodiesNearestFirst(PhysicsWorld::Impl& impl) {
        candidateCount_ = 0;
        auto offer = [this](const physics_detail::BodyRecord& body) { OfferCandidate(body); };
        impl.bodyGrid.Update(impl.bodies, impl.nextColliderId);
        const btVector3 to = from_ + dir_ * limit_;
        btVector3 lo = from_, hi = from_;
        lo.setMin(to);
        hi.setMax(to);
        if (!impl.bodyGrid.ForEachNear(lo, hi, offer))
            for (const auto& body : impl.bodies) offer(*body);
        for (int i = 0; i < candidateCount_ && candidates_[static_cast<std::size_t>(i)].enter <= limit_; ++i)
            TestChildren(*candidates_[static_cast<std::size_t>(i)].body);
    }

    void OfferCandidate(const physics_detail::BodyRecord& body) {
        if (!TestRiders(body)) return;
        float enter = 0.0f;
        if (!RayEntersBox(from_, inverse_, limit_, body.boundsMin, body.boundsMax, enter)) return;
        if (candidateCount_ == kSortedBodies) {
            TestChildren(body);
            return;
        }
        auto after = [&](const Candidate& c) {
            return c.enter > enter || (c.enter == enter && c.body->index > body.index);
        };
        int at = candidateCount_++;
        for (; at > 0 && after(candidates_[static_cast<std::size_t>(at - 1)]); --at)
            candidates_[static_cast<std::size_t>(at)] = candidates_[static_cast<std::size_t>(at - 1)];
        candidates_[static_cast<std::size_t>(at)] = {enter, &body};
    }

    // The triggers riding on the body; false when its own colliders need no test (ignored, no layer of
    // the ray's, none at all).
    bool TestRiders(const physics_detail::BodyRecord& body) {
        if (filter_.ignore != nullptr && body.body == filter_.ignore) return false;
        if (!filter_.skipTriggers)
            for (const ColliderRecord* rider : body.riders)
                if ((rider->shapeTag.layerBit & mask_) != 0)
                    TestConvex(*rider, rider->object->getWorldTransform());
        return (body.layerBits & mask_) != 0 && !body.children.empty();
    }

    void TestChildren(const physics_detail::BodyRecord& body) {
        const btTransform& pose = body.rigid->getWorldTransform();
        for (std::size_t i = 0; i < body.children.size(); ++i) {
            const ColliderRecord& child = *body.children[i];
            if ((child.shapeTag.layerBit & mask_) == 0 || Refused(child)) continue;
            TestConvex(child, pose * body.compound->getChildTransform(static_cast<int>(i)));
        }
    }

    // A static collider whose bounds the ray crosses.
    void TestStatic(const physics_detail::RayStatic& entry) {
        const ColliderRecord& r = *entry.record;
        if (entry.mesh)
            TestMesh(r);
        else
            TestConvex(r, r.object->getWorldTransform());
    }

    bool Refused(const ColliderRecord& r) const { return filter_.skipTriggers && r.collider->IsTrigger(); }

    void TestConvex(const ColliderRecord& r, const btTransform& pose) {
        float distance = 0.0f;
        btVector3 normal;
        const bool hit = r.collider->Kind() == ColliderKind::Box
                             ? RayBox(pose, r.halfExtents, from_, dir_, limit_, distance, normal)
                             : RaySphere(pose.getOrigin(), r.radius, from_, dir_, limit_, distance, normal);
        if (hit) Offer(distance, normal, r, -1);
    }

    void TestMesh(const ColliderRecord& r) {
        btVector3 from = from_, dir = dir_;
        if (!r.meshIdentity) {
            from = r.meshPose.invXform(from_);
            dir = r.meshPose.getBasis().transpose() * dir_;
        }
        float distance = 0.0f;
        btVector3 normal;
        int triangle = -1;
        if (!r.triangleGrid.Nearest(from, dir, limit_, distance, normal, triangle)) return;
        if (!r.meshIdentity) normal = r.meshPose.getBasis() * normal;
        Offer(distance, normal, r, triangle);
    }

    void Offer(float distance, const btVector3& normal, const ColliderRecord& r, int triangle) {
        if (distance > limit_ || normal.y() < filter_.minNormalUp) return;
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

    struct Candidate {
        float enter;
        const physics_detail::BodyRecord* body;
    };
    struct StaticCandidate {
        float enter;
        const physics_detail::RayStatic* entry;
    };
    std::array<StaticCandidate, kSortedStatics> statics_;
    int staticCount_ = 0;
    std::array<Candidate, kSortedBodies> candidates_;
    int candidateCount_ = 0;
    btVector3 from_, dir_;
    btVector3 inverse_;
    float length_, limit_;
    std::uint32_t mask_;
    const RayFilter& filter_;
    RaycastHit* hits_;
    int capacity_;
    int count_ = 0;
    bool nearestOnly_;
};

// False for a direction and length that cannot hit anything (no direction, no length).
bool PrepareDirection(Vector3 direction, float maxDistance, btVector3& dir, float& length) {
    const float directionLength = direction.Magnitude();
    if (!(directionLength > 1e-12f) || !(maxDistance > 0.0f) || !std::isfinite(directionLength)) return false;
    length = std::fmin(maxDistance, Physics::MaxRayDistance);
    dir = ToBt(direction / directionLength);
    return true;
}

bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// False for a ray that cannot hit anything (no direction, no length, an origin that is not a point).
bool PrepareRay(const Ray& ray, float maxDistance, btVector3& from, btVector3& dir, float& length) {
    if (!PrepareDirection(ray.direction, maxDistance, dir, length)) return false;
    from = ToBt(ray.origin);
    return IsFinite(ray.origin);
}

// The static entries, past the layer and trigger tests, that every one of several parallel rays may
// meet: the static grid's cell under all of them. False when the list is short (each ray reads it
// whole, which costs less than a look-up), when the rays span more than one cell, or when more entries
// qualify than there is room for; each ray then finds its own.
bool GatherStatics(PhysicsWorld::Impl& impl, std::span<const Vector3> origins, const btVector3& dir,
                   float length, std::uint32_t mask, const RayFilter& filter, StaticCandidates& out) {
    if (impl.rayStatics.size() < physics_detail::StaticRayGrid::MIN_ENTRIES) return false;
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    for (const Vector3& origin : origins) {
        if (!IsFinite(origin)) return false;
        const btVector3 from = ToBt(origin), to = from + dir * length;
        lo.setMin(from);
        lo.setMin(to);
        hi.setMax(from);
        hi.setMax(to);
    }
    out.count = 0;
    bool room = true;
    auto gather = [&](const physics_detail::RayStatic& entry) {
        if (!Admits(mask, filter, entry)) return;
        if (out.count == StaticCandidates::CAPACITY) {
            room = false;
            return;
        }
        out.entries[static_cast<std::size_t>(out.count++)] = &entry;
    };
    return impl.rayStaticGrid.ForEachUnder(impl.rayStatics, lo, hi, gather) && room;
}

}  // namespace

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                           const RigidBody* ignore) const {
    RayFilter filter;
    filter.ignore = ignore;
    return Raycast(ray, hit, maxDistance, layerMask, filter);
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                           const RayFilter& filter) const {
    btVector3 from, dir;
    float length = 0.0f;
    if (!PrepareRay(ray, maxDistance, from, dir, length)) return false;
    // The collector writes only hits, each nearer than the last, so `hit` is untouched when there is none.
    RayCollector collector(from, dir, length, layerMask, filter, &hit, 1, true);
    collector.Run(*impl_);
    return collector.Count() != 0;
}

std::uint32_t PhysicsWorld::RaycastParallel(std::span<const Vector3> origins, Vector3 direction,
                                            std::span<RaycastHit* const> hits, float maxDistance,
                                            std::uint32_t layerMask, const RayFilter& filter) const {
    const std::size_t count = std::min({origins.size(), hits.size(), MaxParallelRays});
    btVector3 dir;
    float length = 0.0f;
    if (count == 0 || !PrepareDirection(direction, maxDistance, dir, length)) return 0;
    const btVector3 inverse = RayCollector::InverseOf(dir);
    StaticCandidates statics;
    const bool shared = (impl_->rayStaticLayers & layerMask) != 0 &&
                        GatherStatics(*impl_, origins.first(count), dir, length, layerMask, filter, statics);
    std::uint32_t found = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (!IsFinite(origins[i])) continue;
        // As in Raycast, the collector writes only hits, so a ray that misses leaves its hit untouched.
        RayCollector collector(ToBt(origins[i]), dir, inverse, length, layerMask, filter, hits[i], 1, true);
        collector.Run(*impl_, shared ? &statics : nullptr);
        if (collector.Count() != 0) found |= 1u << i;
    }
    return found;
}

int PhysicsWorld::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> hits, float maxDistance,
                                  std::uint32_t layerMask, const RigidBody* ignore) const {
    btVector3 from, dir;
    float length = 0.0f;
    if (hits.empty() || !PrepareRay(ray, maxDistance, from, dir, length)) return 0;
    RayFilter filter;
    filter.ignore = ignore;
    RayCollector collector(from, dir, length, layerMask, filter, hits.data(), static_cast<int>(hits.size()),
                           false);
    collector.Run(*impl_);
    return collector.Count();
}

}  // namespace engine
