// A static mesh collider cut into pieces for contacts: each piece has its own triangle list, tree and
// share of the whole mesh's edge table, and the whole mesh goes into the ray casts' triangle grid.
#include <algorithm>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/scene_object.h"
#include "engine/transform.h"

namespace engine {

using physics_detail::ColliderRecord;
using physics_detail::kFriction;
using physics_detail::MeshChunk;
using physics_detail::ObjectKind;

namespace {

// Triangles per mesh chunk at most: enough that a chunk's tree is shallow, few enough that its bounds
// stay tight around the road, wall or patch of ground it holds.
constexpr std::size_t kChunkTriangles = 64;

struct ChunkTriangle {
    int source;    // triangle of the mesh
    float cx, cz;  // centroid on the ground plane
    float minX, maxX, minZ, maxZ;
};

// Splits at the median along the longer ground axis until a piece holds few triangles and is small.
// Cutting across the longer axis keeps the two walls of a ring apart, so no chunk's bounds span the road.
void SplitChunks(std::vector<ChunkTriangle>& tris, std::size_t begin, std::size_t end, float maxExtent,
                 std::vector<std::pair<std::size_t, std::size_t>>& out) {
    float minX = tris[begin].minX, maxX = tris[begin].maxX, minZ = tris[begin].minZ, maxZ = tris[begin].maxZ;
    float cMinX = tris[begin].cx, cMaxX = cMinX, cMinZ = tris[begin].cz, cMaxZ = cMinZ;
    for (std::size_t i = begin; i < end; ++i) {
        const ChunkTriangle& t = tris[i];
        minX = std::min(minX, t.minX);
        maxX = std::max(maxX, t.maxX);
        minZ = std::min(minZ, t.minZ);
        maxZ = std::max(maxZ, t.maxZ);
        cMinX = std::min(cMinX, t.cx);
        cMaxX = std::max(cMaxX, t.cx);
        cMinZ = std::min(cMinZ, t.cz);
        cMaxZ = std::max(cMaxZ, t.cz);
    }
    const std::size_t count = end - begin;
    const bool small = std::max(maxX - minX, maxZ - minZ) <= maxExtent;
    const bool splittable = std::max(cMaxX - cMinX, cMaxZ - cMinZ) > 1e-4f;
    if (count <= 1 || !splittable || (count <= kChunkTriangles && small)) {
        out.emplace_back(begin, end);
        return;
    }
    const bool alongX = (cMaxX - cMinX) >= (cMaxZ - cMinZ);
    const std::size_t mid = begin + count / 2;
    std::nth_element(tris.begin() + static_cast<std::ptrdiff_t>(begin),
                     tris.begin() + static_cast<std::ptrdiff_t>(mid),
                     tris.begin() + static_cast<std::ptrdiff_t>(end),
                     [alongX](const ChunkTriangle& a, const ChunkTriangle& b) {
                         return alongX ? a.cx < b.cx : a.cz < b.cz;
                     });
    SplitChunks(tris, begin, mid, maxExtent, out);
    SplitChunks(tris, mid, end, maxExtent, out);
}

}  // namespace

void PhysicsWorld::Impl::BuildChunks(ColliderRecord& r) {
    const auto& meshCollider = static_cast<const MeshCollider&>(*r.collider);
    r.shapeTag.collider = &r;
    const MeshPtr& mesh = meshCollider.GetMesh();
    if (mesh == nullptr || mesh->TriangleCount() == 0) {
        Log::Warning("MeshCollider on '{}' has no mesh; it collides with nothing", r.collider->Object().name);
        return;
    }
    const Vector3 scale = r.collider->Object().GetTransform().LossyScale();
    r.vertices.resize(mesh->vertices.size() * 3);
    for (std::size_t i = 0; i < mesh->vertices.size(); ++i) {
        const Vector3 p = Vector3::Scale(mesh->vertices[i].position, scale);
        r.vertices[i * 3] = p.x;
        r.vertices[i * 3 + 1] = p.y;
        r.vertices[i * 3 + 2] = p.z;
    }
    const auto vertexCount = static_cast<std::uint32_t>(mesh->vertices.size());
    auto at = [&](std::uint32_t i) {
        return Vector3(r.vertices[i * 3], r.vertices[i * 3 + 1], r.vertices[i * 3 + 2]);
    };
    std::vector<ChunkTriangle> tris;
    tris.reserve(mesh->TriangleCount());
    int badTriangles = 0;
    for (std::size_t t = 0; t < mesh->TriangleCount(); ++t) {
        const std::uint32_t i0 = mesh->indices[t * 3], i1 = mesh->indices[t * 3 + 1],
                            i2 = mesh->indices[t * 3 + 2];
        if (i0 >= vertexCount || i1 >= vertexCount || i2 >= vertexCount) {
            ++badTriangles;
            continue;
        }
        const Vector3 a = at(i0), b = at(i1), c = at(i2);
        if (Vector3::Cross(b - a, c - a).SqrMagnitude() < 1e-12f) continue;  // no area: nothing to hit
        tris.push_back({static_cast<int>(t), (a.x + b.x + c.x) / 3.0f, (a.z + b.z + c.z) / 3.0f,
                        std::min({a.x, b.x, c.x}), std::max({a.x, b.x, c.x}), std::min({a.z, b.z, c.z}),
                        std::max({a.z, b.z, c.z})});
    }
    if (badTriangles > 0)
        Log::Warning("MeshCollider on '{}': {} triangles point past the vertex list and were left out",
                     r.collider->Object().name, badTriangles);
    if (tris.empty()) return;
    const float maxExtent =
        meshCollider.ChunkSize() > 0.0f ? meshCollider.ChunkSize() : std::numeric_limits<float>::max();
    std::vector<std::pair<std::size_t, std::size_t>> pieces;
    if (meshCollider.OneChunk())
        pieces.emplace_back(0, tris.size());
    else
        SplitChunks(tris, 0, tris.size(), maxExtent, pieces);
    std::vector<int> indices;  // the whole mesh, in chunk order
    {
        std::vector<int> sources;
        indices.reserve(tris.size() * 3);
        sources.reserve(tris.size());
        for (const ChunkTriangle& t : tris) {
            const auto i = static_cast<std::size_t>(t.source) * 3;
            indices.insert(indices.end(),
                           {static_cast<int>(mesh->indices[i]), static_cast<int>(mesh->indices[i + 1]),
                            static_cast<int>(mesh->indices[i + 2])});
            sources.push_back(t.source);
        }
        r.triangleGrid.Build(r.vertices, indices, sources);
    }
    for (auto [begin, end] : pieces) {
        auto chunk = std::make_unique<MeshChunk>();
        for (std::size_t i = begin; i < end; ++i) {
            const auto t = static_cast<std::size_t>(tris[i].source);
            for (int k = 0; k < 3; ++k) chunk->indices.push_back(static_cast<int>(mesh->indices[t * 3 + k]));
        }
        r.chunks.push_back(std::move(chunk));
    }

    // The edge table is worked out over the whole mesh, so that an edge shared by two pieces is known to
    // both as the inner edge it is; each piece then takes the entries of its own triangles.
    btIndexedMesh wholePart;
    wholePart.m_numTriangles = static_cast<int>(indices.size() / 3);
    wholePart.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
    wholePart.m_triangleIndexStride = 3 * sizeof(int);
    wholePart.m_numVertices = static_cast<int>(vertexCount);
    wholePart.m_vertexBase = reinterpret_cast<const unsigned char*>(r.vertices.data());
    wholePart.m_vertexStride = 3 * sizeof(float);
    wholePart.m_indexType = PHY_INTEGER;
    wholePart.m_vertexType = PHY_FLOAT;
    btTriangleIndexVertexArray wholeTriangles;
    wholeTriangles.addIndexedMesh(wholePart, PHY_INTEGER);
    btBvhTriangleMeshShape whole(&wholeTriangles, true, true);
    btTriangleInfoMap wholeEdges;
    btGenerateInternalEdgeInfo(&whole, &wholeEdges);

    for (std::size_t c = 0; c < r.chunks.size(); ++c) {
        MeshChunk& chunk = *r.chunks[c];
        btIndexedMesh part;
        part.m_numTriangles = static_cast<int>(chunk.indices.size() / 3);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(chunk.indices.data());
        part.m_triangleIndexStride = 3 * sizeof(int);
        part.m_numVertices = static_cast<int>(vertexCount);
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(r.vertices.data());
        part.m_vertexStride = 3 * sizeof(float);
        part.m_indexType = PHY_INTEGER;
        part.m_vertexType = PHY_FLOAT;
        chunk.triangles = std::make_unique<btTriangleIndexVertexArray>();
        chunk.triangles->addIndexedMesh(part, PHY_INTEGER);
        chunk.shape = std::make_unique<btBvhTriangleMeshShape>(chunk.triangles.get(), true, true);
        chunk.shape->setUserPointer(&r.shapeTag);
        chunk.edges = std::make_unique<btTriangleInfoMap>();
        const int first = static_cast<int>(pieces[c].first);
        for (int t = 0; t < part.m_numTriangles; ++t)
            if (const btTriangleInfo* info = wholeEdges.find(btHashInt(first + t)))
                chunk.edges->insert(btHashInt(t), *info);
        chunk.shape->setTriangleInfoMap(chunk.edges.get());
        chunk.object = std::make_unique<btCollisionObject>();
        chunk.object->setCollisionShape(chunk.shape.get());
        chunk.object->setUserPointer(&chunk.tag);
        chunk.object->setFriction(kFriction);
        chunk.tag.kind = ObjectKind::Chunk;
        chunk.tag.collider = &r;
    }
}

}  // namespace engine
