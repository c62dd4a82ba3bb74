#include "game/vehicle/car_mesh.h"

#include <cmath>
#include <memory>

namespace game::CarMesh {

using engine::Color;
using engine::Mesh;
using engine::Vector3;

namespace {

const Color GLASS{0.12f, 0.16f, 0.22f, 1.0f};
const Color TRIM{0.08f, 0.08f, 0.09f, 1.0f};
const Color HEADLIGHT{0.95f, 0.93f, 0.80f, 1.0f};
constexpr int WHEEL_SEGMENTS = 12;

// Adds a quad with its normal facing away from `inside`, whatever order the corners come in.
void AddFace(Mesh& mesh, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color color, Vector3 inside) {
    const Vector3 n = Vector3::Cross(b - a, c - a);
    const Vector3 centre = (a + b + c + d) * 0.25f;
    if (Vector3::Dot(n, centre - inside) < 0.0f) {
        mesh.AddQuad(a, d, c, b, color);
    } else {
        mesh.AddQuad(a, b, c, d, color);
    }
}

Color Darker(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

}  // namespace

engine::MeshPtr Body(Vector3 size, Color paint) {
    auto mesh = std::make_shared<Mesh>();
    const float w = size.x * 0.5f;
    const float hChassis = size.y * 0.55f;
    const float l = size.z * 0.5f;

    // Chassis, with a slightly darker skirt so the body does not read as one flat slab.
    mesh->AddBox({0.0f, hChassis * 0.3f, 0.0f}, {size.x, hChassis * 0.6f, size.z}, Darker(paint, 0.8f));
    mesh->AddBox({0.0f, hChassis * 0.8f, 0.0f}, {size.x * 0.98f, hChassis * 0.4f, size.z * 0.98f}, paint);

    // Cabin: a frustum set a little back from the middle, glass on its sides and ends, painted roof.
    const float y0 = hChassis;
    const float y1 = size.y;
    const float zb0 = -l * 0.62f, zf0 = l * 0.28f;  // base, rear and front
    const float zb1 = -l * 0.48f, zf1 = l * 0.02f;  // roof
    const float wb = w * 0.90f, wt = w * 0.74f;
    const Vector3 inside{0.0f, (y0 + y1) * 0.5f, (zb0 + zf0) * 0.5f};
    const Vector3 blL{-wb, y0, zb0}, blR{wb, y0, zb0}, flL{-wb, y0, zf0}, flR{wb, y0, zf0};
    const Vector3 btL{-wt, y1, zb1}, btR{wt, y1, zb1}, ftL{-wt, y1, zf1}, ftR{wt, y1, zf1};
    AddFace(*mesh, flL, flR, ftR, ftL, GLASS, inside);  // windscreen
    AddFace(*mesh, blL, blR, btR, btL, GLASS, inside);  // rear window
    AddFace(*mesh, blL, flL, ftL, btL, GLASS, inside);  // left windows
    AddFace(*mesh, blR, flR, ftR, btR, GLASS, inside);  // right windows
    AddFace(*mesh, btL, btR, ftR, ftL, paint, inside);  // roof

    // Bumpers and headlights.
    mesh->AddBox({0.0f, hChassis * 0.25f, l + 0.03f}, {size.x * 0.96f, hChassis * 0.3f, 0.06f}, TRIM);
    mesh->AddBox({0.0f, hChassis * 0.25f, -l - 0.03f}, {size.x * 0.96f, hChassis * 0.3f, 0.06f}, TRIM);
    mesh->AddBox({-w * 0.65f, hChassis * 0.7f, l + 0.01f}, {w * 0.4f, hChassis * 0.18f, 0.03f}, HEADLIGHT);
    mesh->AddBox({w * 0.65f, hChassis * 0.7f, l + 0.01f}, {w * 0.4f, hChassis * 0.18f, 0.03f}, HEADLIGHT);
    return mesh;
}

engine::MeshPtr Wheel(float width, Color tyre, Color rim) {
    auto mesh = std::make_shared<Mesh>();
    const float hw = width * 0.5f;
    const float hubRadius = 0.62f;
    const Vector3 inside = Vector3::Zero();
    for (int i = 0; i < WHEEL_SEGMENTS; ++i) {
        const float a0 = 2.0f * engine::Mathf::PI * static_cast<float>(i) / WHEEL_SEGMENTS;
        const float a1 = 2.0f * engine::Mathf::PI * static_cast<float>(i + 1) / WHEEL_SEGMENTS;
        const float y0 = std::cos(a0), z0 = std::sin(a0), y1 = std::cos(a1), z1 = std::sin(a1);
        // Tread.
        AddFace(*mesh, {-hw, y0, z0}, {hw, y0, z0}, {hw, y1, z1}, {-hw, y1, z1}, tyre, inside);
        for (float side : {-hw, hw}) {
            // Sidewall ring and hub; every other hub segment dark so the spin shows.
            const Vector3 outer0{side, y0, z0}, outer1{side, y1, z1};
            const Vector3 inner0{side, y0 * hubRadius, z0 * hubRadius},
                inner1{side, y1 * hubRadius, z1 * hubRadius};
            mesh->AddQuad(outer0, outer1, inner1, inner0, tyre);
            mesh->AddTriangle({side, 0.0f, 0.0f}, inner0, inner1, i % 2 == 0 ? rim : Darker(rim, 0.45f));
        }
    }
    return mesh;
}

engine::MeshPtr Box(Vector3 size, Color color) {
    auto mesh = std::make_shared<Mesh>();
    mesh->AddBox(Vector3::Zero(), size, color);
    return mesh;
}

}  // namespace game::CarMesh
