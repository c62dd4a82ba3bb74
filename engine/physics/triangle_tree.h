#pragma once
// A bounding-volume tree over a mesh collider's triangles, for ray casts only (Bullet's chunks serve
// the contacts). Nodes are 32 bytes in depth-first order and a ray walks them near child first, pruning
// with the nearest hit so far, so a suspension ray over a 40,000-triangle track visits a few dozen
// nodes and tests a handful of triangles.

#include <LinearMath/btVector3.h>

#include <cstdint>
#include <span>
#include <vector>

namespace engine::physics_detail {

class TriangleTree {
public:
    // `vertices`: x, y, z per vertex; `indices`: three per triangle; `sources`: one id per triangle,
    // reported with its hits.
    void Build(std::span<const float> vertices, std::span<const int> indices, std::span<const int> sources);
    bool Empty() const { return nodes_.empty(); }
    const btVector3& Min() const { return min_; }
    const btVector3& Max() const { return max_; }

    // Nearest triangle along a unit direction within `limit` (faces count from both sides). The normal
    // faces the ray's origin.
    bool Nearest(const btVector3& origin, const btVector3& direction, float limit, float& distance,
                 btVector3& normal, int& source) const;

private:
    struct Node {
        float lo[3];
        std::int32_t next;   // leaf: first triangle; inner: index of the right child (the left follows)
        float hi[3];
        std::int32_t count;  // triangles of a leaf, 0 for an inner node
    };
    struct Triangle {
        float v0[3], e1[3], e2[3];
        std::int32_t source;
    };
    struct Builder;

    std::vector<Node> nodes_;
    std::vector<Triangle> triangles_;
    btVector3 min_{0, 0, 0}, max_{0, 0, 0};
};

}  // namespace engine::physics_detail
