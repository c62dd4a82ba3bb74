/*
 * Both setters store the new value first, then report it through ShapeChanged.
 */
#include "engine/physics/sphere_collider.h"

namespace engine {

void SphereCollider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

}  // namespace engine
