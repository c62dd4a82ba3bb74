#pragma once
// Triangle meshes made by the scene builders: drawn by the front end, used by mesh colliders.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math.h"

namespace engine {

struct Vertex {
    Vector3 position;
    Vector3 normal;
    Color color;
};

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle

    void Clear() { vertices.clear(); indices.clear(); }
    std::size_t TriangleCount() const { return indices.size() / 3; }
    // Adds a quad a-b-c-d with the flat normal (b - a) x (c - a); the renderer draws both sides.
    void AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color color);
    void AddTriangle(Vector3 a, Vector3 b, Vector3 c, Color color);
    // An axis-aligned box centred on `center`.
    void AddBox(Vector3 center, Vector3 size, Color color);
    // Appends another mesh moved by `offset`.
    void Append(const Mesh& other, Vector3 offset = Vector3::Zero());
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace engine
