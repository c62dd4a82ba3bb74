#include "engine/physics/body_grid.h"

#include <cmath>
#include <limits>

namespace engine::physics_detail {

int BodyGrid::CellOf(float v) {
    // Clamped first: a body flung far off (or a broken pose) must not overflow the cell number.
    constexpr float FAR = 1e6f;
    return static_cast<int>(std::floor(std::clamp(v, -FAR, FAR) / CELL));
}

std::uint32_t BodyGrid::Bucket(int x, int z) {
    const auto ux = static_cast<std::uint32_t>(x), uz = static_cast<std::uint32_t>(z);
    return (ux * 73856093u ^ uz * 19349663u) & (BUCKETS - 1);
}

BodyGrid::CellRange BodyGrid::RangeOf(const btVector3& lo, const btVector3& hi) {
    return {CellOf(lo.x()), CellOf(hi.x()), CellOf(lo.z()), CellOf(hi.z())};
}

bool BodyGrid::Stale(const std::vector<std::unique_ptr<BodyRecord>>& bodies,
                     std::uint32_t colliderStamp) const {
    return builtBounds_ != boundsRefreshes || builtBodies_ != bodies.size() ||
           builtColliders_ != colliderStamp;
}

void BodyGrid::Update(const std::vector<std::unique_ptr<BodyRecord>>& bodies, std::uint32_t colliderStamp) {
    if (!Stale(bodies, colliderStamp)) return;
    builtBounds_ = boundsRefreshes;
    builtBodies_ = bodies.size();
    builtColliders_ = colliderStamp;
    // Room for every body in four cells, a car's most: a field spreading over cell edges as it races
    // then never has the lists grow mid-race.
    if (visited_.size() < bodies.size()) {
        visited_.resize(bodies.size(), 0u);
        riding_.reserve(bodies.size());
        entries_.reserve(4 * bodies.size());
    }

    // Counting sort into the buckets: count, turn counts into starts, fill (each start moves on as its
    // bucket fills, and ends where the next one begins).
    riding_.clear();
    bucketStart_.fill(0);
    std::size_t total = 0;
    auto forEachCell = [](const BodyRecord& b, auto&& f) {
        const CellRange r = RangeOf(b.boundsMin, b.boundsMax);
        for (int z = r.z0; z <= r.z1; ++z)
            for (int x = r.x0; x <= r.x1; ++x) f(Bucket(x, z));
    };
    for (const auto& b : bodies) {
        if (!b->riders.empty()) {
            riding_.push_back(b.get());
            continue;
        }
        forEachCell(*b, [&](std::uint32_t bucket) {
            ++bucketStart_[bucket + 1];
            ++total;
        });
    }
    for (std::uint32_t i = 0; i < BUCKETS; ++i) bucketStart_[i + 1] += bucketStart_[i];
    entries_.resize(total);
    std::array<std::uint32_t, BUCKETS> next;
    std::copy(bucketStart_.begin(), bucketStart_.end() - 1, next.begin());
    for (const auto& b : bodies)
        if (b->riders.empty())
            forEachCell(*b, [&](std::uint32_t bucket) { entries_[next[bucket]++] = b.get(); });
}

}  // namespace engine::physics_detail
