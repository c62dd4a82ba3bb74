#pragma once
// The world's bodies bucketed by where their bounds lie on the ground plane, for nearest-hit ray casts:
// a car's traffic-sense ray of a few metres reads the handful of cars around it, not the whole field, so
// a car costs the same in a field of 32 as in one of 8. Cells are hashed into a fixed table, a body sits
// in every cell its bounds touch, and a query hands each body over once. The grid is rebuilt on the
// first query after any body's bounds, the body list or the collider list changed (each step moves the
// cars, so once a step); bodies carrying triggers are handed over on every query, as a trigger riding
// on a body may reach outside the body's own bounds.

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/physics_internal.h"

namespace engine::physics_detail {

class BodyGrid {
public:
    static constexpr float CELL = 16.0f;  // metres: a car's bounds touch one to four cells
    // A query box wider than this many cells on either axis walks the whole list instead.
    static constexpr int MAX_CELLS_ACROSS = 4;

    // Brings the grid up to date with `bodies`; `colliderStamp` moves on whenever a collider is added.
    void Update(const std::vector<std::unique_ptr<BodyRecord>>& bodies, std::uint32_t colliderStamp);

    // Calls `visit(body)` once for every body with riding triggers and every body whose cells meet the
    // ground-plane box [lo, hi]; false, with nothing visited, when the box is too wide for the grid.
    template <class Visit>
    bool ForEachNear(const btVector3& lo, const btVector3& hi, Visit&& visit);

private:
    static constexpr std::uint32_t BUCKETS = 256;  // a power of two, several times a full field's cells
    struct CellRange {
        int x0, x1, z0, z1;
    };
    static int CellOf(float v);
    static std::uint32_t Bucket(int x, int z);
    static CellRange RangeOf(const btVector3& lo, const btVector3& hi);
    bool Stale(const std::vector<std::unique_ptr<BodyRecord>>& bodies, std::uint32_t colliderStamp) const;
    bool FirstVisit(const BodyRecord& body);

    std::array<std::uint32_t, BUCKETS + 1> bucketStart_{};
    std::vector<const BodyRecord*> entries_;  // by bucket
    std::vector<const BodyRecord*> riding_;   // bodies with riding triggers
    std::vector<std::uint32_t> visited_;      // by body index: the query that last handed it over
    std::uint32_t query_ = 0;
    std::uint64_t builtBounds_ = ~0ull;
    std::size_t builtBodies_ = 0;
    std::uint32_t builtColliders_ = 0;
};

inline bool BodyGrid::FirstVisit(const BodyRecord& body) {
    std::uint32_t& seen = visited_[body.index];
    if (seen == query_) return false;
    seen = query_;
    return true;
}

template <class Visit>
bool BodyGrid::ForEachNear(const btVector3& lo, const btVector3& hi, Visit&& visit) {
    const CellRange range = RangeOf(lo, hi);
    if (range.x1 - range.x0 >= MAX_CELLS_ACROSS || range.z1 - range.z0 >= MAX_CELLS_ACROSS) return false;
    if (++query_ == 0) {  // the counter wrapped: old marks could pass for this query's
        std::fill(visited_.begin(), visited_.end(), 0u);
        query_ = 1;
    }
    for (const BodyRecord* body : riding_)
        if (FirstVisit(*body)) visit(*body);
    for (int z = range.z0; z <= range.z1; ++z)
        for (int x = range.x0; x <= range.x1; ++x) {
            const std::uint32_t b = Bucket(x, z);
            for (std::uint32_t i = bucketStart_[b]; i < bucketStart_[b + 1]; ++i)
                if (FirstVisit(*entries_[i])) visit(*entries_[i]);
        }
    return true;
}

}  // namespace engine::physics_detail
