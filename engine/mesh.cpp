/*
 * Builds flat-shaded geometry by appending to two parallel lists: vertices with their normals, and
 * indices that refer to them, so repeated calls pile up shapes in one mesh.
 */
#include "engine/mesh.h"

namespace engine {

void Mesh::AddTriangle(Vector3 a, Vector3 b, Vector3 c, Color color) {
    Vector3 n = Vector3::Cross(b - a, c - a).Normalized();
    // Read before the vertices go in, so the indices point past what the mesh already holds: with
    // 4 vertices present, this triangle is 4, 5, 6.
    auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({a, n, color});
    vertices.push_back({b, n, color});
    vertices.push_back({c, n, color});
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

void Mesh::AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color color) {
    // Only a, b and c set the normal, so d should lie in their plane.
    Vector3 n = Vector3::Cross(b - a, c - a).Normalized();
    auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({a, n, color});
    vertices.push_back({b, n, color});
    vertices.push_back({c, n, color});
    vertices.push_back({d, n, color});
    // Split along the a-c diagonal: with base 4 the triangles are 4, 5, 6 and 4, 6, 7.
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Mesh::AddBox(Vector3 center, Vector3 size, Color color) {
    Vector3 h = size * 0.5f;
    auto p = [&](float sx, float sy, float sz) { return center + Vector3{sx * h.x, sy * h.y, sz * h.z}; };
    // Each face wound so (b - a) x (c - a) points outwards.
    AddQuad(p(-1, 1, -1), p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), color);      // top
    AddQuad(p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1), color);  // bottom
    AddQuad(p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), color);      // front (+z)
    AddQuad(p(1, -1, -1), p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), color);  // back
    AddQuad(p(1, -1, 1), p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), color);      // right
    AddQuad(p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), color);  // left
}

// A pure shift, so normals carry over unchanged.
void Mesh::Append(const Mesh& other, Vector3 offset) {
    auto base = static_cast<std::uint32_t>(vertices.size());
    for (const Vertex& v : other.vertices) vertices.push_back({v.position + offset, v.normal, v.color});
    for (std::uint32_t i : other.indices) indices.push_back(base + i);
}

}  // namespace engine
