#pragma once
// A track's meshes (the road, the ground, the walls, the trees) each span the whole circuit, so none is
// ever wholly out of view and the software renderer would shade every vertex of all of them each frame.
// At upload such a mesh's triangles are grouped by square cells of its ground plane, each cell's a run
// of the index list with its own bounds: the renderer skips the cells out of view and draws the others
// nearest first. A small mesh (a car's part, a sign) stays one chunk.

#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "engine/mesh.h"

namespace frontend {

struct MeshChunk {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    engine::Vector3 boundsMin, boundsMax;  // of the chunk's own vertices, in the mesh's space
};

// Reorders `indices` (three per triangle, each below `vertices.size()`) so each cell's triangles, found
// by their middles on the x-z plane, lie together, and answers a chunk per cell that has any. A mesh with
// fewer than `minTriangles` triangles or no wider than a cell is left as it is in one chunk; one without
// a whole triangle has none.
std::vector<MeshChunk> ChunkMesh(const std::vector<engine::Vertex>& vertices,
                                 std::vector<std::uint32_t>& indices, float cellSize,
                                 std::size_t minTriangles);

}  // namespace frontend
