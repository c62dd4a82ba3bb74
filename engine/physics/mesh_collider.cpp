/*
 * Each setter stores its value first and then calls ShapeChanged, even when the new value equals
 * the old one.
 */
#include "engine/physics/mesh_collider.h"

namespace engine {

void MeshCollider::SetMesh(MeshPtr mesh) {
    mesh_ = std::move(mesh);
    ShapeChanged();
}

void MeshCollider::SetChunkSize(float metres) {
    chunkSize_ = metres;
    ShapeChanged();
}

void MeshCollider::SetOneChunk(bool oneChunk) {
    oneChunk_ = oneChunk;
    ShapeChanged();
}

}  // namespace engine
