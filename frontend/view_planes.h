#pragma once
// The six planes that bound what a view-projection matrix shows, for skipping objects out of view.

#include "engine/math.h"
#include "frontend/matrix4.h"

namespace frontend {

class ViewPlanes {
public:
    explicit ViewPlanes(const Matrix4& viewProjection);
    // False only when the sphere lies wholly outside one of the planes.
    bool SphereInside(engine::Vector3 center, float radius) const;

private:
    struct Plane {
        engine::Vector3 normal;  // unit, pointing into the view
        float offset;
    };
    Plane planes_[6];
};

}  // namespace frontend
