/*
 * Stores each new value before ShapeChanged, so the rebuild can see it.
 */
#include "engine/physics/box_collider.h"

namespace engine {

void BoxCollider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 size) {
    size_ = size;
    ShapeChanged();
}

}  // namespace engine
