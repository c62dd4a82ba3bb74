#pragma once
// The ray list's static colliders bucketed by where their bounds lie on the ground plane. A track holds
// its three whole-track meshes and gates, and beside them dozens of small boxes (the tyre stacks of every
// braking corner); a suspension ray a metre long needs only the few near it, yet read every entry's
// bounds, most of the cost of a ray. Entries that span many cells (the meshes) are handed to every
// query; the rest sit in each cell their bounds, a little widened, touch. A query whose ground-plane box
// lies in one cell gets that cell's entries and the wide ones, merged in list order, so a cast tests the
// same colliders in the same order as over the whole list (a tie between two colliders goes the same
// way). The grid is rebuilt on the first query after the list changed; its storage is kept.

#include <LinearMath/btVector3.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/physics/physics_internal.h"

namespace engine::physics_detail {

class StaticRayGrid {
public:
    static constexpr float CELL = 8.0f;  // metres: a few tyre stacks a cell
    static constexpr int MAX_CELLS_PER_AXIS = 512;
    // An entry wider than this many cells on either axis is handed to every query.
    static constexpr int WIDE_CELLS = 8;
    // Metres the entries' bounds are widened by before they are put in cells. A collider left out of a
    // query's cell is then this far from the ray on the ground plane, well beyond the rounding of the
    // bounds test, so the test would have turned it away too.
    static constexpr float MARGIN = 0.05f;
    // A list this short is read whole: the grid's look-up would cost more than it saves.
    static constexpr std::size_t MIN_ENTRIES = 12;

    void MarkStale() { stale_ = true; }

    // Calls `visit(entry)`, in list order, for every entry of `statics` whose bounds may meet a ray whose
    // ground-plane box is [lo, hi]; false, with nothing visited, when the box spans more than one cell or
    // the list is short.
    template <class Visit>
    bool ForEachUnder(const std::vector<RayStatic>& statics, const btVector3& lo, const btVector3& hi,
                      Visit&& visit);

private:
    void Rebuild(const std::vector<RayStatic>& statics);
    // The cell index along an axis; -1 or `count` for a coordinate outside the grid on that side.
    static int CellOf(float v, float origin, float inverseCell, int count);

    std::vector<std::uint32_t> wide_;
    std::vector<std::uint32_t> cellStart_;  // nx * nz + 1 offsets into cellEntries_
    std::vector<std::uint32_t> cellEntries_;
    std::vector<std::uint32_t> fill_;  // rebuild scratch
    float originX_ = 0, originZ_ = 0, inverseCell_ = 1.0f / CELL;
    int nx_ = 0, nz_ = 0;
    bool stale_ = true;
};

inline int StaticRayGrid::CellOf(float v, float origin, float inverseCell, int count) {
    const float cell = (v - origin) * inverseCell;
    if (!(cell >= 0.0f)) return -1;
    if (cell >= static_cast<float>(count)) return count;
    return static_cast<int>(cell);  // truncation is the floor here: the value is not negative
}

template <class Visit>
bool StaticRayGrid::ForEachUnder(const std::vector<RayStatic>& statics, const btVector3& lo,
                                 const btVector3& hi, Visit&& visit) {
    if (statics.size() < MIN_ENTRIES) return false;
    if (stale_) Rebuild(statics);
    const int x = CellOf(lo.x(), originX_, inverseCell_, nx_);
    const int z = CellOf(lo.z(), originZ_, inverseCell_, nz_);
    if (x != CellOf(hi.x(), originX_, inverseCell_, nx_) || z != CellOf(hi.z(), originZ_, inverseCell_, nz_))
        return false;
    // Outside the grid only the wide entries can be met: the grid covers every other entry's bounds.
    std::uint32_t k = 0, end = 0;
    if (x >= 0 && x < nx_ && z >= 0 && z < nz_) {
        const std::size_t cell = static_cast<std::size_t>(z) * static_cast<std::size_t>(nx_) + x;
        k = cellStart_[cell];
        end = cellStart_[cell + 1];
    }
    std::size_t w = 0;
    while (w < wide_.size() || k < end) {
        const bool takeWide = k == end || (w < wide_.size() && wide_[w] < cellEntries_[k]);
        visit(statics[takeWide ? wide_[w++] : cellEntries_[k++]]);
    }
    return true;
}

}  // namespace engine::physics_detail
