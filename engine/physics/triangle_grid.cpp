#include "engine/physics/triangle_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::physics_detail {

namespace {

// Cells per side, and in all, at most (memory stays in the low megabytes for a big track). A long strip
// of road (a 2 km straight) still gets cells a quarter of a triangle wide: with coarser cells, each one
// lists the triangles of several quads and a ray reads them all.
constexpr int kMaxCellsPerAxis = 4096;
constexpr float kMaxCells = 1 << 20;
// Smallest cell edge in metres, for meshes of tiny or vertical-only triangles.
constexpr float kMinCell = 0.25f;
// Cell edge as a share of the typical triangle's width.
constexpr float kCellPerTriangle = 0.25f;
// Edge slack of the triangle test (in barycentric units), so a ray down a shared edge hits one of them.
constexpr float kEdgeSlack = 1e-6f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Metres the ground-plane bounds of a triangle are widened by, well beyond what the edge slack lets a
// hit stray outside a triangle of any size a track has, so the bounds test never refuses a real hit.
constexpr float kBoundsMargin = 1e-3f;

}  // namespace

void TriangleGrid::Build(std::span<const float> vertices, std::span<const int> indices,
                         std::span<const int> sources) {
    triangles_.clear();
    cellStart_.clear();
    cellTriangles_.clear();
    const std::size_t count = std::min(indices.size() / 3, sources.size());
    if (count == 0) return;

    triangles_.resize(count);
    std::vector<float> bounds(count * 4);  // min x, max x, min z, max z per triangle
    std::vector<float> extents(count);
    float lo[3] = {kInfinity, kInfinity, kInfinity}, hi[3] = {-kInfinity, -kInfinity, -kInfinity};
    for (std::size_t t = 0; t < count; ++t) {
        const float* p[3];
        for (int k = 0; k < 3; ++k) p[k] = &vertices[static_cast<std::size_t>(indices[t * 3 + k]) * 3];
        Triangle& tri = triangles_[t];
        for (int a = 0; a < 3; ++a) {
            tri.v0[a] = p[0][a];
            tri.e1[a] = p[1][a] - p[0][a];
            tri.e2[a] = p[2][a] - p[0][a];
            for (int k = 0; k < 3; ++k) {
                lo[a] = std::min(lo[a], p[k][a]);
                hi[a] = std::max(hi[a], p[k][a]);
            }
        }
        tri.source = sources[t];
        btVector3 n =
            btVector3(tri.e1[0], tri.e1[1], tri.e1[2]).cross(btVector3(tri.e2[0], tri.e2[1], tri.e2[2]));
        n.safeNormalize();
        for (int a = 0; a < 3; ++a) tri.normal[a] = n[a];
        float* b = &bounds[t * 4];
        b[0] = std::min({p[0][0], p[1][0], p[2][0]});
        b[1] = std::max({p[0][0], p[1][0], p[2][0]});
        b[2] = std::min({p[0][2], p[1][2], p[2][2]});
        b[3] = std::max({p[0][2], p[1][2], p[2][2]});
        extents[t] = std::max(b[1] - b[0], b[3] - b[2]);
        tri.minX = b[0] - kBoundsMargin;
        tri.maxX = b[1] + kBoundsMargin;
        tri.minZ = b[2] - kBoundsMargin;
        tri.maxZ = b[3] + kBoundsMargin;
    }
    min_.setValue(lo[0], lo[1], lo[2]);
    max_.setValue(hi[0], hi[1], hi[2]);

    // A cell about as wide as a typical triangle keeps each cell's list short.
    std::nth_element(extents.begin(), extents.begin() + static_cast<std::ptrdiff_t>(count / 2),
                     extents.end());
    cell_ = std::max(extents[count / 2] * kCellPerTriangle, kMinCell);
    cell_ = std::max({cell_, (hi[0] - lo[0]) / kMaxCellsPerAxis, (hi[2] - lo[2]) / kMaxCellsPerAxis,
                      std::sqrt((hi[0] - lo[0]) * (hi[2] - lo[2]) / kMaxCells)});
    inverseCell_ = 1.0f / cell_;
    originX_ = lo[0];
    originZ_ = lo[2];
    nx_ = std::clamp(static_cast<int>((hi[0] - lo[0]) * inverseCell_) + 1, 1, kMaxCellsPerAxis + 1);
    nz_ = std::clamp(static_cast<int>((hi[2] - lo[2]) * inverseCell_) + 1, 1, kMaxCellsPerAxis + 1);

    // A triangle that only touches a cell's far edge stays out of it: the cell past that edge holds it,
    // and that is the cell a ray exactly on the edge reads.
    const float edge = cell_ * 1e-4f;
    auto cellRange = [&](std::size_t t, int& x0, int& x1, int& z0, int& z1) {
        const float* b = &bounds[t * 4];
        x0 = std::clamp(static_cast<int>((b[0] - originX_) * inverseCell_), 0, nx_ - 1);
        x1 = std::clamp(static_cast<int>((std::max(b[1] - edge, b[0]) - originX_) * inverseCell_), x0,
                        nx_ - 1);
        z0 = std::clamp(static_cast<int>((b[2] - originZ_) * inverseCell_), 0, nz_ - 1);
        z1 = std::clamp(static_cast<int>((std::max(b[3] - edge, b[2]) - originZ_) * inverseCell_), z0,
                        nz_ - 1);
    };
    cellStart_.assign(static_cast<std::size_t>(nx_) * nz_ + 1, 0);
    for (std::size_t t = 0; t < count; ++t) {
        int x0, x1, z0, z1;
        cellRange(t, x0, x1, z0, z1);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) ++cellStart_[static_cast<std::size_t>(z) * nx_ + x + 1];
    }
    for (std::size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
    cellTriangles_.resize(cellStart_.back());
    std::vector<std::uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (std::size_t t = 0; t < count; ++t) {
        int x0, x1, z0, z1;
        cellRange(t, x0, x1, z0, z1);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                cellTriangles_[fill[static_cast<std::size_t>(z) * nx_ + x]++] = static_cast<std::uint32_t>(t);
    }
}

bool TriangleGrid::Nearest(const btVector3& origin, const btVector3& direction, float limit, float& distance,
                           btVector3& normal, int& source) const {
    if (triangles_.empty()) return false;
    const float o[3] = {origin.x(), origin.y(), origin.z()};
    const float d[3] = {direction.x(), direction.y(), direction.z()};

    // One division per axis here instead of one per use below: the walk runs for every suspension ray.
    const bool moves[3] = {std::fabs(d[0]) >= 1e-30f, std::fabs(d[1]) >= 1e-30f, std::fabs(d[2]) >= 1e-30f};
    const float inv[3] = {moves[0] ? 1.0f / d[0] : 0.0f, moves[1] ? 1.0f / d[1] : 0.0f,
                          moves[2] ? 1.0f / d[2] : 0.0f};

    // The part of the ray inside the mesh's bounds.
    float tEnter = 0.0f, tLeave = limit;
    for (int a = 0; a < 3; ++a) {
        if (!moves[a]) {
            if (o[a] < min_[a] || o[a] > max_[a]) return false;
            continue;
        }
        float t1 = (min_[a] - o[a]) * inv[a], t2 = (max_[a] - o[a]) * inv[a];
        if (t1 > t2) std::swap(t1, t2);
        tEnter = std::max(tEnter, t1);
        tLeave = std::min(tLeave, t2);
        if (tEnter > tLeave) return false;
    }

    // Walk the cells the ray's shadow on the ground crosses, in order.
    const float startX = o[0] + d[0] * tEnter, startZ = o[2] + d[2] * tEnter;
    int ix = std::clamp(static_cast<int>((startX - originX_) * inverseCell_), 0, nx_ - 1);
    int iz = std::clamp(static_cast<int>((startZ - originZ_) * inverseCell_), 0, nz_ - 1);
    const int stepX = d[0] > 0 ? 1 : -1, stepZ = d[2] > 0 ? 1 : -1;
    const float firstX = originX_ + static_cast<float>(ix + (d[0] > 0 ? 1 : 0)) * cell_;
    const float firstZ = originZ_ + static_cast<float>(iz + (d[2] > 0 ? 1 : 0)) * cell_;
    float nextX = moves[0] ? (firstX - o[0]) * inv[0] : kInfinity;
    float nextZ = moves[2] ? (firstZ - o[2]) * inv[2] : kInfinity;
    const float deltaX = moves[0] ? cell_ * std::fabs(inv[0]) : kInfinity;
    const float deltaZ = moves[2] ? cell_ * std::fabs(inv[2]) : kInfinity;

    float best = limit;
    int bestTriangle = -1;
    float cellEnter = tEnter;
    for (;;) {
        // The ground-plane box of what is left of the ray from this cell on turns most of a cell's
        // triangles away before the exact test (a ray straight down has a point for a box).
        const float segmentEnd = std::min(tLeave, best);
        const float x0 = o[0] + d[0] * cellEnter, x1 = o[0] + d[0] * segmentEnd;
        const float z0 = o[2] + d[2] * cellEnter, z1 = o[2] + d[2] * segmentEnd;
        const float loX = std::min(x0, x1), hiX = std::max(x0, x1);
        const float loZ = std::min(z0, z1), hiZ = std::max(z0, z1);
        const std::size_t cell = static_cast<std::size_t>(iz) * nx_ + ix;
        for (std::uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
            const Triangle& tri = triangles_[cellTriangles_[k]];
            if (tri.maxX < loX || tri.minX > hiX || tri.maxZ < loZ || tri.minZ > hiZ) continue;
            // Moller-Trumbore, either side of the face.
            const float p[3] = {d[1] * tri.e2[2] - d[2] * tri.e2[1], d[2] * tri.e2[0] - d[0] * tri.e2[2],
                                d[0] * tri.e2[1] - d[1] * tri.e2[0]};
            const float det = tri.e1[0] * p[0] + tri.e1[1] * p[1] + tri.e1[2] * p[2];
            if (std::fabs(det) < 1e-12f) continue;
            const float invDet = 1.0f / det;
            const float s[3] = {o[0] - tri.v0[0], o[1] - tri.v0[1], o[2] - tri.v0[2]};
            const float u = (s[0] * p[0] + s[1] * p[1] + s[2] * p[2]) * invDet;
            if (u < -kEdgeSlack || u > 1.0f + kEdgeSlack) continue;
            const float q[3] = {s[1] * tri.e1[2] - s[2] * tri.e1[1], s[2] * tri.e1[0] - s[0] * tri.e1[2],
                                s[0] * tri.e1[1] - s[1] * tri.e1[0]};
            const float v = (d[0] * q[0] + d[1] * q[1] + d[2] * q[2]) * invDet;
            if (v < -kEdgeSlack || u + v > 1.0f + kEdgeSlack) continue;
            const float t = (tri.e2[0] * q[0] + tri.e2[1] * q[1] + tri.e2[2] * q[2]) * invDet;
            if (t > 0.0f && t < best) {
                best = t;
                bestTriangle = static_cast<int>(cellTriangles_[k]);
            }
        }
        // Every later cell starts beyond this one's exit: a hit before it cannot be beaten.
        const float exit = std::min(nextX, nextZ);
        if (best <= exit || exit > tLeave) break;
        cellEnter = std::max(cellEnter, exit);
        if (nextX < nextZ) {
            ix += stepX;
            if (ix < 0 || ix >= nx_) break;
            nextX += deltaX;
        } else {
            iz += stepZ;
            if (iz < 0 || iz >= nz_) break;
            nextZ += deltaZ;
        }
    }
    if (bestTriangle < 0) return false;
    const Triangle& tri = triangles_[static_cast<std::size_t>(bestTriangle)];
    btVector3 n(tri.normal[0], tri.normal[1], tri.normal[2]);
    if (n.dot(direction) > 0.0f) n = -n;
    distance = best;
    normal = n;
    source = tri.source;
    return true;
}

}  // namespace engine::physics_detail
