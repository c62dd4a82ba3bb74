/*
 * Builds a bounding-volume tree by splitting triangles at the median centre, then answers
 * nearest-hit ray queries by walking it with a short stack. Build gives each triangle a box and a
 * centre, lets Builder reorder those records while it appends nodes, then copies the triangles in
 * the final order so that a leaf is just a range. Nearest lowers its best distance at each closer
 * hit and skips boxes entered beyond it. Build must finish before Nearest reads the tree.
 */
#include "engine/physics/triangle_tree.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::physics_detail {

namespace {

// Triangles per leaf: the walk ends in a few exact tests rather than more boxes.
constexpr int kLeafTriangles = 4;
// Deep enough for any mesh the median split can make (it halves the count at each level).
constexpr int kMaxDepth = 64;
// Stands in for 1/0 on an axis the ray does not move along; finite so that 0 * it is 0, not NaN.
constexpr float kHuge = 1e30f;
// Edge slack of the triangle test (in barycentric units), so a ray down a shared edge hits one of them.
constexpr float kEdgeSlack = 1e-6f;

// Splitting moves these records about, so triangle keeps the index in the caller's order that
// leads back to the vertices and source.
struct Item {
    float lo[3], hi[3], centre[3];
    int triangle;
};

// Entry distance of the ray into the box, or infinity when it misses it within `limit`. `scaled` is
// the origin times the inverse direction, so each slab costs a multiply and a subtract.
inline float Entry(const float lo[3], const float hi[3], const float scaled[3], const float inv[3], float limit) {
    const float x1 = lo[0] * inv[0] - scaled[0], x2 = hi[0] * inv[0] - scaled[0];
    const float y1 = lo[1] * inv[1] - scaled[1], y2 = hi[1] * inv[1] - scaled[1];
    const float z1 = lo[2] * inv[2] - scaled[2], z2 = hi[2] * inv[2] - scaled[2];
    // A negative direction swaps the two faces, so min and max sort them: slab 2 to 4 from origin
    // 10 with inverse -1 gives 8 and 6, and the ray enters at 6. A ray that begins inside the box
    // enters at 0.
    const float tNear = std::max(std::max(std::min(x1, x2), std::min(y1, y2)), std::max(std::min(z1, z2), 0.0f));
    const float tFar = std::min(std::min(std::max(x1, x2), std::max(y1, y2)), std::min(std::max(z1, z2), limit));
    return tNear <= tFar ? tNear : std::numeric_limits<float>::infinity();
}

}  // namespace

struct TriangleTree::Builder {
    std::vector<Item>& items;
    std::vector<Node>& nodes;

    void Bounds(int begin, int end, float lo[3], float hi[3]) const {
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::numeric_limits<float>::max();
            hi[a] = -std::numeric_limits<float>::max();
        }
        for (int i = begin; i < end; ++i)
            for (int a = 0; a < 3; ++a) {
                lo[a] = std::min(lo[a], items[i].lo[a]);
                hi[a] = std::max(hi[a], items[i].hi[a]);
            }
    }

    void Split(int begin, int end, int depth) {
        // Kept as an index because the recursive calls push more nodes, which can move the
        // vector's storage and leave a reference dangling.
        const auto index = static_cast<int>(nodes.size());
        nodes.push_back({});
        float lo[3], hi[3];
        Bounds(begin, end, lo, hi);
        std::copy(lo, lo + 3, nodes[index].lo);
        std::copy(hi, hi + 3, nodes[index].hi);
        // The axis is chosen by the spread of the centres, not of the boxes, since the centres are
        // what the halves are divided by.
        float cLo[3] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
        float cHi[3] = {-cLo[0], -cLo[1], -cLo[2]};
        for (int i = begin; i < end; ++i)
            for (int a = 0; a < 3; ++a) {
                cLo[a] = std::min(cLo[a], items[i].centre[a]);
                cHi[a] = std::max(cHi[a], items[i].centre[a]);
            }
        int axis = 0;
        for (int a = 1; a < 3; ++a)
            if (cHi[a] - cLo[a] > cHi[axis] - cLo[axis]) axis = a;
        // With all centres at one point no axis can separate them, so such a group stays one leaf
        // even above kLeafTriangles.
        if (end - begin <= kLeafTriangles || depth >= kMaxDepth || cHi[axis] - cLo[axis] <= 0.0f) {
            nodes[index].next = begin;  // items and triangles share one order
            nodes[index].count = end - begin;
            return;
        }
        // Ten triangles split into 5 and 5, then each into 2 and 3: four leaves and seven nodes.
        // Both halves are non-empty because a range here has at least five.
        const int mid = begin + (end - begin) / 2;
        // Partitions without a full sort: no centre before mid is greater than one from mid on.
        std::nth_element(items.begin() + begin, items.begin() + mid, items.begin() + end,
                         [axis](const Item& a, const Item& b) { return a.centre[axis] < b.centre[axis]; });
        Split(begin, mid, depth + 1);
        // The left subtree is complete here, so the next node pushed is the right child; the left
        // one sits at index + 1.
        nodes[index].next = static_cast<std::int32_t>(nodes.size());
        nodes[index].count = 0;
        Split(mid, end, depth + 1);
    }
};

void TriangleTree::Build(std::span<const float> vertices, std::span<const int> indices, std::span<const int> sources) {
    nodes_.clear();
    triangles_.clear();
    // Leftovers on either side are ignored: 10 indices with 4 sources make 3 triangles.
    const std::size_t count = std::min(indices.size() / 3, sources.size());
    if (count == 0) return;
    std::vector<Item> items(count);
    for (std::size_t t = 0; t < count; ++t) {
        Item& item = items[t];
        item.triangle = static_cast<int>(t);
        for (int a = 0; a < 3; ++a) {
            item.lo[a] = std::numeric_limits<float>::max();
            item.hi[a] = -std::numeric_limits<float>::max();
            item.centre[a] = 0.0f;
        }
        for (int k = 0; k < 3; ++k) {
            const float* p = &vertices[static_cast<std::size_t>(indices[t * 3 + k]) * 3];
            for (int a = 0; a < 3; ++a) {
                item.lo[a] = std::min(item.lo[a], p[a]);
                item.hi[a] = std::max(item.hi[a], p[a]);
                item.centre[a] += p[a] / 3.0f;
            }
        }
    }
    nodes_.reserve(count * 2 / kLeafTriangles + 2);
    Builder{items, nodes_}.Split(0, static_cast<int>(count), 0);

    triangles_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto t = static_cast<std::size_t>(items[i].triangle);
        const float* a = &vertices[static_cast<std::size_t>(indices[t * 3]) * 3];
        const float* b = &vertices[static_cast<std::size_t>(indices[t * 3 + 1]) * 3];
        const float* c = &vertices[static_cast<std::size_t>(indices[t * 3 + 2]) * 3];
        Triangle& out = triangles_[i];
        for (int k = 0; k < 3; ++k) {
            out.v0[k] = a[k];
            out.e1[k] = b[k] - a[k];
            out.e2[k] = c[k] - a[k];
        }
        out.source = sources[t];
    }
    min_.setValue(nodes_[0].lo[0], nodes_[0].lo[1], nodes_[0].lo[2]);
    max_.setValue(nodes_[0].hi[0], nodes_[0].hi[1], nodes_[0].hi[2]);
}

bool TriangleTree::Nearest(const btVector3& origin, const btVector3& direction, float limit, float& distance,
                           btVector3& normal, int& source) const {
    if (nodes_.empty()) return false;
    const float o[3] = {origin.x(), origin.y(), origin.z()};
    const float d[3] = {direction.x(), direction.y(), direction.z()};
    float inv[3];
    // On an axis the ray does not move along, the huge factor puts the faces far off on opposite
    // sides when the origin lies between them, and on the same side otherwise, which makes Entry
    // miss.
    for (int a = 0; a < 3; ++a) inv[a] = std::fabs(d[a]) > 1e-30f ? 1.0f / d[a] : std::copysign(kHuge, d[a]);
    const float scaled[3] = {o[0] * inv[0], o[1] * inv[1], o[2] * inv[2]};

    float best = limit;
    int bestTriangle = -1;
    struct Pending {
        int node;
        float entry;
    };
    // At most one far child waits per inner level, and inner nodes lie above kMaxDepth, so the
    // stack cannot overflow.
    Pending stack[kMaxDepth + 2];
    int depth = 0;
    int node = Entry(nodes_[0].lo, nodes_[0].hi, scaled, inv, best) <= best ? 0 : -1;
    while (node >= 0) {
        const Node& n = nodes_[node];
        if (n.count > 0) {
            for (int i = n.next; i < n.next + n.count; ++i) {
                const Triangle& tri = triangles_[i];
                // Moller-Trumbore, either side of the face.
                const float p[3] = {d[1] * tri.e2[2] - d[2] * tri.e2[1], d[2] * tri.e2[0] - d[0] * tri.e2[2],
                                    d[0] * tri.e2[1] - d[1] * tri.e2[0]};
                const float det = tri.e1[0] * p[0] + tri.e1[1] * p[1] + tri.e1[2] * p[2];
                // Skips rays nearly parallel to the face and triangles with almost no area, before
                // the division.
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
                // Strict on both ends: a hit at the origin or exactly at limit does not count, and
                // of equal hits the first tested stays.
                if (t > 0.0f && t < best) {
                    best = t;
                    bestTriangle = i;
                }
            }
            node = -1;
        } else {
            const int left = node + 1, right = n.next;
            const float tl = Entry(nodes_[left].lo, nodes_[left].hi, scaled, inv, best);
            const float tr = Entry(nodes_[right].lo, nodes_[right].hi, scaled, inv, best);
            const bool hitLeft = tl <= best, hitRight = tr <= best;
            // Sibling boxes may overlap, so a hit in the nearer one does not settle the search;
            // the other waits with its entry distance.
            if (hitLeft && hitRight) {
                const bool leftFirst = tl <= tr;
                stack[depth++] = {leftFirst ? right : left, leftFirst ? tr : tl};
                node = leftFirst ? left : right;
            } else {
                node = hitLeft ? left : (hitRight ? right : -1);
            }
        }
        // The best distance may have shrunk since the push: after a hit at 9, a child waiting with
        // entry 12 is dropped untested.
        while (node < 0 && depth > 0) {
            const Pending& next = stack[--depth];
            if (next.entry <= best) node = next.node;
        }
    }
    // On a miss the output arguments are left as they were.
    if (bestTriangle < 0) return false;
    const Triangle& tri = triangles_[bestTriangle];
    btVector3 n = btVector3(tri.e1[0], tri.e1[1], tri.e1[2]).cross(btVector3(tri.e2[0], tri.e2[1], tri.e2[2]));
    n.safeNormalize();
    if (n.dot(direction) > 0.0f) n = -n;
    distance = best;
    normal = n;
    source = tri.source;
    return true;
}

}  // namespace engine::physics_detail
