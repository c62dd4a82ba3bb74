/*
 * Checks how ChunkMesh splits a mesh's triangle list into runs, one for each cell of ground, with
 * bounds around each run. ChunkMesh reorders the index list in place and leaves the vertices
 * alone, so the tests pass it a copy and compare that with the mesh's own list. Strip builds the
 * input, and Triangles and Inside make the results comparable.
 */
#include "frontend/mesh_chunks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

using engine::Vector3;
using frontend::ChunkMesh;
using frontend::MeshChunk;

using Triangle = std::array<std::uint32_t, 3>;

// A road-like strip: `quads` squares of `side` metres in a row along x, then back along z.
engine::Mesh Strip(int quads, float side) {
    engine::Mesh mesh;
    for (int i = 0; i < quads; ++i) {
        const float x = static_cast<float>(i) * side;
        mesh.AddQuad({x, 0, 0}, {x, 0, side}, {x + side, 0, side}, {x + side, 0, 0}, engine::Color::White());
    }
    for (int i = 0; i < quads; ++i) {
        const float z = static_cast<float>(i) * side;
        mesh.AddQuad({0, 1, z}, {side, 1, z}, {side, 1, z + side}, {0, 1, z + side}, engine::Color::White());
    }
    return mesh;
}

// Sorts whole triangles but keeps the order of the three corners, so two lists match when they
// hold the same triangles in any order. A triangle with its corners swapped counts as different,
// since that would flip its face.
std::vector<Triangle> Triangles(const std::vector<std::uint32_t>& indices) {
    std::vector<Triangle> triangles;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
        triangles.push_back({indices[i], indices[i + 1], indices[i + 2]});
    std::sort(triangles.begin(), triangles.end());
    return triangles;
}

// The edges count as inside, because the outermost vertices lie exactly on the bounds.
bool Inside(Vector3 p, const MeshChunk& chunk) {
    return p.x >= chunk.boundsMin.x && p.y >= chunk.boundsMin.y && p.z >= chunk.boundsMin.z &&
           p.x <= chunk.boundsMax.x && p.y <= chunk.boundsMax.y && p.z <= chunk.boundsMax.z;
}

TEST(MeshChunksTest, AWideMeshIsSplitIntoCellsThatKeepEveryTriangleOnceWithinTheirBounds) {
    engine::Mesh mesh = Strip(100, 10.0f);  // a kilometre each way
    std::vector<std::uint32_t> indices = mesh.indices;
    const std::vector<MeshChunk> chunks = ChunkMesh(mesh.vertices, indices, 96.0f, 16);

    EXPECT_EQ(Triangles(indices), Triangles(mesh.indices)) << "triangles lost, doubled or broken up";
    // Each leg is 1000 m long, and 1000 / 96 is a little over 10 cells, so a proper split gives
    // more than ten chunks.
    ASSERT_GT(chunks.size(), 10u);
    std::uint32_t next = 0;
    for (const MeshChunk& chunk : chunks) {
        EXPECT_EQ(chunk.firstIndex, next) << "chunks must cover the list in runs, without gaps or overlaps";
        EXPECT_EQ(chunk.indexCount % 3, 0u);
        next = chunk.firstIndex + chunk.indexCount;
        for (std::uint32_t i = chunk.firstIndex; i < next; ++i)
            EXPECT_TRUE(Inside(mesh.vertices[indices[i]].position, chunk)) << "index " << i;
        // A cell's triangles may reach past it by their own size, no further.
        EXPECT_LE(chunk.boundsMax.x - chunk.boundsMin.x, 96.0f + 10.0f);
        EXPECT_LE(chunk.boundsMax.z - chunk.boundsMin.z, 96.0f + 10.0f);
    }
    // Each run began where the last one ended, so ending at the list's size proves the whole list
    // is covered.
    EXPECT_EQ(next, indices.size());
}

TEST(MeshChunksTest, SmallNarrowOrEmptyMeshesStayWhole) {
    // The first strip has 200 squares, or 400 triangles, under the minimum of 1000. The second is
    // 90 m each way, under the 96 m cell. The empty mesh gives no chunk at all, not one empty
    // chunk.
    struct Case {
        const char* what;
        engine::Mesh mesh;
        std::size_t minTriangles;
        std::size_t chunks;
    } cases[] = {
        {"fewer triangles than the minimum", Strip(100, 10.0f), 1000, 1},
        {"no wider than a cell", Strip(9, 10.0f), 16, 1},
        {"no triangle", engine::Mesh{}, 16, 0},
    };
    for (Case& c : cases) {
        std::vector<std::uint32_t> indices = c.mesh.indices;
        const std::vector<MeshChunk> chunks = ChunkMesh(c.mesh.vertices, indices, 96.0f, c.minTriangles);
        // Stops the test on a wrong count, so that chunks[0] below is read only when it exists.
        ASSERT_EQ(chunks.size(), c.chunks) << c.what;
        EXPECT_EQ(indices, c.mesh.indices) << c.what << ": a whole mesh keeps its order";
        if (c.chunks == 1) {
            EXPECT_EQ(chunks[0].firstIndex, 0u) << c.what;
            EXPECT_EQ(chunks[0].indexCount, indices.size()) << c.what;
        }
    }
}

}  // namespace
