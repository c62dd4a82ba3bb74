/*
 * Builds scenery geometry by appending coloured faces to a mesh the caller owns, so many shapes
 * can share one mesh. The box and the shed are laid out around a local origin at ground level,
 * then turned and moved into place; the other shapes compute their corners directly. Nothing is
 * kept between calls, so shapes can be added in any order.
 */
#include "content/scenery_shapes.h"

#include <algorithm>
#include <cmath>

namespace content::Scenery {

using engine::Color;
using engine::Mesh;
using engine::Quaternion;
using engine::Vector3;

namespace {

// An even count puts a corner at the crown: step 4 of 8 is 90 degrees, where the arch reaches its
// full height.
constexpr int ARCH_SEGMENTS = 8;


}  // namespace

void OrientedBox(Mesh& mesh, Vector3 baseCentre, Vector3 size, float yawDegrees, Color color) {
    Mesh box;
    // Raised by half its height so the foot lies at y = 0 and the later move puts it on the base
    // point.
    box.AddBox(Vector3{0.0f, size.y * 0.5f, 0.0f}, size, color);
    const Quaternion q = Quaternion::Euler(0.0f, yawDegrees, 0.0f);
    for (engine::Vertex& v : box.vertices) {
        v.position = q * v.position + baseCentre;
        // Normals are directions: they turn with the box but must not take the offset.
        v.normal = q * v.normal;
    }
    mesh.Append(box);
}

void Frustum(Mesh& mesh, Vector3 base, float bottomRadius, float topRadius, float height, int sides,
             Color color, float twist) {
    // Fewer than three sides would enclose no volume.
    sides = std::max(sides, 3);
    const Vector3 top = base + Vector3{0.0f, height, 0.0f};
    auto ring = [&](Vector3 centre, float radius, int i) {
        const float a =
            (static_cast<float>(i) * 360.0f / static_cast<float>(sides) + twist) * engine::Mathf::Deg2Rad;
        return centre + Vector3{std::cos(a) * radius, 0.0f, std::sin(a) * radius};
    };
    for (int i = 0; i < sides; ++i) {
        const Vector3 b0 = ring(base, bottomRadius, i), b1 = ring(base, bottomRadius, i + 1);
        // Alternate faces a touch darker: flat-shaded facets read better in the sun.
        const Color face = i % 2 == 0 ? color : color.Shaded(0.9f);
        // A cone needs no cap, and its side quads would collapse to triangles at the tip.
        if (topRadius <= 0.0f) {
            mesh.AddTriangle(b0, b1, top, face);
        } else {
            mesh.AddQuad(b0, b1, ring(top, topRadius, i + 1), ring(top, topRadius, i), face);
            mesh.AddTriangle(top, ring(top, topRadius, i), ring(top, topRadius, i + 1), color.Shaded(1.08f));
        }
    }
}

void ArchedShed(Mesh& mesh, Vector3 baseCentre, Vector3 size, float yawDegrees, Color roof, Color door) {
    const Quaternion q = Quaternion::Euler(0.0f, yawDegrees, 0.0f);
    const float hw = size.x * 0.5f, hl = size.z * 0.5f;
    auto at = [&](float x, float y, float z) { return q * Vector3{x, y, z} + baseCentre; };
    // Runs from the +x foot (step 0) over the crown to the -x foot (step 8).
    auto arch = [&](int i) {
        const float a = engine::Mathf::PI * static_cast<float>(i) / ARCH_SEGMENTS;
        return Vector3{std::cos(a) * hw, std::sin(a) * size.y, 0.0f};
    };
    for (int i = 0; i < ARCH_SEGMENTS; ++i) {
        const Vector3 p0 = arch(i), p1 = arch(i + 1);
        mesh.AddQuad(at(p0.x, p0.y, -hl), at(p1.x, p1.y, -hl), at(p1.x, p1.y, hl), at(p0.x, p0.y, hl),
                     i % 2 == 0 ? roof : roof.Shaded(0.92f));
        // Each end wall is a fan of triangles around the floor's centre.
        mesh.AddTriangle(at(0, 0, hl), at(p0.x, p0.y, hl), at(p1.x, p1.y, hl), door);
        mesh.AddTriangle(at(0, 0, -hl), at(p0.x, p0.y, -hl), at(p1.x, p1.y, -hl), roof.Shaded(0.8f));
    }
}

void GroundQuad(Mesh& mesh, engine::Vector2 min, engine::Vector2 max, float y, Color color) {
    mesh.AddQuad({min.x, y, min.y}, {min.x, y, max.y}, {max.x, y, max.y}, {max.x, y, min.y}, color);
}

// Measures to the samples, not the segments between them: midway between points 12 apart it gives
// 6, even on the line. An empty line gives about 31623, the root of the starting value.
float DistanceToLine(Vector3 p, const std::vector<Vector3>& line) {
    float best = 1e9f;
    for (const Vector3& q : line) best = std::min(best, (Vector3{p.x - q.x, 0.0f, p.z - q.z}).SqrMagnitude());
    return std::sqrt(best);
}

}  // namespace content::Scenery
