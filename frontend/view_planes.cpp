#include "frontend/view_planes.h"

namespace frontend {

// A point is in view when -w <= x, y, z <= w in clip space: each side is the last row of the matrix plus
// or minus one of the others, scaled so distances come out in world units.
ViewPlanes::ViewPlanes(const Matrix4& m) {
    for (int i = 0; i < 6; ++i) {
        const int row = i / 2;
        const float sign = i % 2 == 0 ? 1.0f : -1.0f;
        const engine::Vector3 normal{m.At(3, 0) + sign * m.At(row, 0), m.At(3, 1) + sign * m.At(row, 1),
                                     m.At(3, 2) + sign * m.At(row, 2)};
        const float offset = m.At(3, 3) + sign * m.At(row, 3);
        const float length = normal.Magnitude();
        planes_[i] =
            length > 1e-6f ? Plane{normal * (1.0f / length), offset / length} : Plane{{0, 0, 0}, 1.0f};
    }
}

bool ViewPlanes::SphereInside(engine::Vector3 center, float radius) const {
    for (const Plane& p : planes_)
        if (engine::Vector3::Dot(p.normal, center) + p.offset < -radius) return false;
    return true;
}

}  // namespace frontend
