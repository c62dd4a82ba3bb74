#pragma once
// A mesh collider's triangles sorted into square cells on the ground plane, for ray casts (Bullet's
// chunks serve the contacts). A ray walks only the cells under its path, nearest first, and stops at the
// first cell that ends beyond its best hit; a suspension ray straight down reads one cell. Cells are
// about one triangle wide, so a cell holds a handful of triangles, and a ring-shaped wall mesh costs
// nothing to a ray over the middle of the road.

#include <LinearMath/btVector3.h>

#include <cstdint>
#include <span>
#include <vector>

namespace engine::physics_detail {

class TriangleGrid {
public:
    // `vertices`: x, y, z per vertex; `indices`: three per triangle; `sources`: one id per triangle,
    // reported with its hits.
    void Build(std::span<const float> vertices, std::span<const int> indices, std::span<const int> sources);
    bool Empty() const { return triangles_.empty(); }
    const btVector3& Min() const { return min_; }
    const btVector3& Max() const { return max_; }
    int CellCount() const { return nx_ * nz_; }

    // Nearest triangle along a unit direction within `limit` (faces count from both sides). The normal
    // faces the ray's origin.
    bool Nearest(const btVector3& origin, const btVector3& direction, float limit, float& distance,
                 btVector3& normal, int& source) const;

private:
    struct Triangle {
        float v0[3], e1[3], e2[3];
        float minX, maxX, minZ, maxZ;  // ground-plane bounds, a little widened: a cheap first test
        float normal[3];               // unit, worked out once: a hit needs it, the walk does not
        std::int32_t source;
    };

    std::vector<Triangle> triangles_;
    std::vector<std::uint32_t> cellStart_;  // nx * nz + 1 offsets into cellTriangles_
    std::vector<std::uint32_t> cellTriangles_;
    btVector3 min_{0, 0, 0}, max_{0, 0, 0};
    float originX_ = 0, originZ_ = 0, cell_ = 1, inverseCell_ = 1;
    int nx_ = 0, nz_ = 0;
};

}  // namespace engine::physics_detail
