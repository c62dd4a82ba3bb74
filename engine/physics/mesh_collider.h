#pragma once
// A static triangle mesh (road, ground, walls), in the frame of its object. The world cuts it into
// small chunks (splitting across the longer ground axis until each holds a few dozen triangles), each
// with its own bounds and bounding-volume tree, so that a ray or a car only ever tests the few chunks it
// is over: a ring-shaped wall mesh would otherwise cover the whole track with one box. Ray casts read
// the mesh through a grid of small cells on the ground plane, so a ray tests only the triangles under
// its path. Faces are solid from both sides. A mesh collider never moves with a RigidBody: below a
// body it stays static (and logs a warning).

#include <utility>

#include "engine/mesh.h"
#include "engine/physics/collider.h"

namespace engine {

class MeshCollider : public Collider {
public:
    MeshCollider() : Collider(ColliderKind::Mesh) {}
    explicit MeshCollider(MeshPtr mesh) : Collider(ColliderKind::Mesh), mesh_(std::move(mesh)) {}

    const MeshPtr& GetMesh() const { return mesh_; }
    void SetMesh(MeshPtr mesh);

    // Largest edge of a chunk in metres of the mesh's own frame; a chunk also holds at most a few dozen
    // triangles. Zero or less: chunks are bounded by triangle count only.
    float ChunkSize() const { return chunkSize_; }
    void SetChunkSize(float metres);
    // The whole mesh in one chunk, for a surface bodies stay on all the time (a road, its walls): a
    // body's contact pair with it then lasts, where with chunks Bullet makes a new pair at every chunk the
    // body moves onto, and the world holds one collision object for it instead of hundreds. All of a
    // body's contacts with the mesh then share one manifold of at most four points.
    bool OneChunk() const { return oneChunk_; }
    void SetOneChunk(bool oneChunk);

private:
    MeshPtr mesh_;
    float chunkSize_ = 24.0f;
    bool oneChunk_ = false;
};

}  // namespace engine
