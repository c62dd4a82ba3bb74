/*
 * Splits one mesh's index list into runs that lie close together on the ground plane. ChunkMesh
 * measures the whole mesh, gives every triangle a cell in a grid laid from the lowest x and z, and
 * rewrites the index list with a counting sort so that each cell's triangles are contiguous. Only
 * then are the chunks' bounds measured, because they read the reordered indices. The vertices
 * themselves are never moved.
 */
#include "frontend/mesh_chunks.h"

#include <algorithm>
#include <cmath>

namespace frontend {

using engine::Vector3;

namespace {

// A box that grows point by point. The first point sets both corners, so the box never takes in
// the origin by accident; with no points it stays empty with default corners.
struct Bounds {
    Vector3 min, max;
    bool empty = true;

    void Add(Vector3 p) {
        if (empty) {
            min = max = p;
            empty = false;
            return;
        }
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
};

Bounds BoundsOf(const std::vector<engine::Vertex>& vertices, const std::uint32_t* indices,
                std::size_t count) {
    Bounds bounds;
    for (std::size_t i = 0; i < count; ++i) bounds.Add(vertices[indices[i]].position);
    return bounds;
}

MeshChunk Chunk(const std::vector<engine::Vertex>& vertices, const std::vector<std::uint32_t>& indices,
                std::size_t first, std::size_t count) {
    const Bounds bounds = BoundsOf(vertices, indices.data() + first, count);
    return {static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(count), bounds.min, bounds.max};
}

// The far edge needs the clamp: over a width of 20 with cells of 10 there are cells 0 and 1, but a
// value at 20 divides to 2 and is pulled back to 1.
int CellAlong(float value, float origin, float cellSize, int cells) {
    return std::clamp(static_cast<int>((value - origin) / cellSize), 0, cells - 1);
}

}  // namespace

std::vector<MeshChunk> ChunkMesh(const std::vector<engine::Vertex>& vertices,
                                 std::vector<std::uint32_t>& indices, float cellSize,
                                 std::size_t minTriangles) {
    // Rounds down, so one or two leftover indices at the end belong to no triangle and are left
    // alone throughout.
    const std::size_t triangles = indices.size() / 3;
    if (triangles == 0) return {};
    const Bounds whole = BoundsOf(vertices, indices.data(), triangles * 3);
    const float width = whole.max.x - whole.min.x, depth = whole.max.z - whole.min.z;
    if (triangles < minTriangles || cellSize <= 0.0f || (width <= cellSize && depth <= cellSize))
        return {Chunk(vertices, indices, 0, triangles * 3)};

    // At least one each way, since a mesh flat along x or z has no extent there and would
    // otherwise get no cells.
    const int columns = std::max(1, static_cast<int>(std::ceil(width / cellSize)));
    const int rows = std::max(1, static_cast<int>(std::ceil(depth / cellSize)));
    std::vector<int> cellOf(triangles);
    // One entry more than there are cells, so start[c + 1] is the end of cell c even for the last
    // one.
    std::vector<std::size_t> start(static_cast<std::size_t>(columns * rows) + 1, 0);
    for (std::size_t t = 0; t < triangles; ++t) {
        const Vector3 middle = (vertices[indices[3 * t]].position + vertices[indices[3 * t + 1]].position +
                                vertices[indices[3 * t + 2]].position) *
                               (1.0f / 3.0f);
        const int cell = CellAlong(middle.z, whole.min.z, cellSize, rows) * columns +
                         CellAlong(middle.x, whole.min.x, cellSize, columns);
        cellOf[t] = cell;
        // Counts one place along, so that the running sum below turns counts into starts. Cells
        // with 2, 0 and 3 triangles hold 0, 2, 0, 3 here and 0, 2, 2, 5 after it: the third cell
        // owns slots 2 to 4.
        ++start[static_cast<std::size_t>(cell) + 1];
    }
    for (std::size_t c = 1; c < start.size(); ++c) start[c] += start[c - 1];

    // A counting sort by cell, keeping each cell's triangles in their first order.
    std::vector<std::uint32_t> sorted(triangles * 3);
    // A separate write position for each cell; start itself must stay intact for cutting the
    // chunks afterwards.
    std::vector<std::size_t> next(start.begin(), start.end() - 1);
    for (std::size_t t = 0; t < triangles; ++t) {
        const std::size_t slot = next[static_cast<std::size_t>(cellOf[t])]++;
        std::copy_n(indices.begin() + static_cast<std::ptrdiff_t>(3 * t), 3,
                    sorted.begin() + static_cast<std::ptrdiff_t>(3 * slot));
    }
    std::copy(sorted.begin(), sorted.end(), indices.begin());

    std::vector<MeshChunk> chunks;
    // Equal neighbouring starts mean an empty cell, which gets no chunk. Starts count triangles,
    // hence the factor of 3 to get indices.
    for (std::size_t c = 0; c + 1 < start.size(); ++c)
        if (start[c + 1] > start[c])
            chunks.push_back(Chunk(vertices, indices, 3 * start[c], 3 * (start[c + 1] - start[c])));
    return chunks;
}

}  // namespace frontend
