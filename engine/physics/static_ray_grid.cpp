/*
 * Sorts the static colliders into ground-plane cells with a counting sort. One pass sets wide
 * entries apart and finds the extent of the others, a second counts the entries of each cell, a
 * running sum turns the counts into offsets, and a last pass writes the list indices. Queries read
 * these arrays by index into the same list, so any change to the list must mark the grid stale
 * first.
 */
#include "engine/physics/static_ray_grid.h"

#include <algorithm>
#include <limits>

namespace engine::physics_detail {

namespace {

struct CellSpan {
    int x0, x1, z0, z1;
};

}  // namespace

void StaticRayGrid::Rebuild(const std::vector<RayStatic>& statics) {
    stale_ = false;
    wide_.clear();
    cellStart_.clear();
    cellEntries_.clear();
    nx_ = nz_ = 0;

    // The grid's extent first, from the entries that are not wide.
    auto isWide = [](const RayStatic& e) {
        // Measured before widening and in base cells, even if the cells are stretched later: over
        // 64 m on either axis is wide.
        return (e.hi.x() - e.lo.x()) > WIDE_CELLS * CELL || (e.hi.z() - e.lo.z()) > WIDE_CELLS * CELL;
    };
    constexpr float inf = std::numeric_limits<float>::infinity();
    float loX = inf, loZ = inf, hiX = -inf, hiZ = -inf;
    for (const RayStatic& e : statics) {
        if (isWide(e)) continue;
        loX = std::min(loX, e.lo.x() - MARGIN);
        loZ = std::min(loZ, e.lo.z() - MARGIN);
        hiX = std::max(hiX, e.hi.x() + MARGIN);
        hiZ = std::max(hiZ, e.hi.z() + MARGIN);
    }
    // With no narrow entry the bounds stay infinite and must not reach the arithmetic below; zero
    // cell counts then leave queries the wide entries only.
    const bool anyNarrow = loX <= hiX;
    // Cells grow to bound the grid's memory: an extent of 8192 m gives 16 m cells.
    const float cell =
        anyNarrow ? std::max({CELL, (hiX - loX) / MAX_CELLS_PER_AXIS, (hiZ - loZ) / MAX_CELLS_PER_AXIS})
                  : CELL;
    inverseCell_ = 1.0f / cell;
    for (std::uint32_t i = 0; i < statics.size(); ++i)
        if (!anyNarrow || isWide(statics[i])) wide_.push_back(i);
    if (!anyNarrow) return;
    originX_ = loX;
    originZ_ = loZ;
    // One cell more than the extent needs on each axis, so rounding at the far edge stays inside.
    nx_ = static_cast<int>((hiX - loX) * inverseCell_) + 2;
    nz_ = static_cast<int>((hiZ - loZ) * inverseCell_) + 2;

    auto spanOf = [&](const RayStatic& e) {
        auto at = [](int c, int n) { return std::clamp(c, 0, n - 1); };
        return CellSpan{at(CellOf(e.lo.x() - MARGIN, originX_, inverseCell_, nx_), nx_),
                        at(CellOf(e.hi.x() + MARGIN, originX_, inverseCell_, nx_), nx_),
                        at(CellOf(e.lo.z() - MARGIN, originZ_, inverseCell_, nz_), nz_),
                        at(CellOf(e.hi.z() + MARGIN, originZ_, inverseCell_, nz_), nz_)};
    };
    const std::size_t cells = static_cast<std::size_t>(nx_) * static_cast<std::size_t>(nz_);
    cellStart_.assign(cells + 1, 0);
    std::size_t w = 0;
    for (std::uint32_t i = 0; i < statics.size(); ++i) {
        // Works because wide_ holds ascending indices, so one cursor finds them all.
        if (w < wide_.size() && wide_[w] == i) {
            ++w;
            continue;
        }
        const CellSpan s = spanOf(statics[i]);
        // Counted one slot up, so the sum yields starts: counts 2, 0, 1 become 0, 2, 2, 3.
        for (int z = s.z0; z <= s.z1; ++z)
            for (int x = s.x0; x <= s.x1; ++x) ++cellStart_[static_cast<std::size_t>(z) * nx_ + x + 1];
    }
    for (std::size_t c = 1; c <= cells; ++c) cellStart_[c] += cellStart_[c - 1];
    cellEntries_.resize(cellStart_.back());
    // Write cursors are a copy, since filling advances them and cellStart_ must keep the starts.
    fill_.assign(cellStart_.begin(), cellStart_.end() - 1);
    // Filled in list order, so each cell's entries stay in list order.
    w = 0;
    for (std::uint32_t i = 0; i < statics.size(); ++i) {
        if (w < wide_.size() && wide_[w] == i) {
            ++w;
            continue;
        }
        const CellSpan s = spanOf(statics[i]);
        for (int z = s.z0; z <= s.z1; ++z)
            for (int x = s.x0; x <= s.x1; ++x)
                cellEntries_[fill_[static_cast<std::size_t>(z) * nx_ + x]++] = i;
    }
}

}  // namespace engine::physics_detail
