#pragma once
// An oriented box in the frame of its object: centre and full size in the object's local units (the
// object's scale applies when the collider joins the world).

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(ColliderKind::Box) {}

    Vector3 Center() const { return center_; }
    void SetCenter(Vector3 center);
    Vector3 Size() const { return size_; }
    void SetSize(Vector3 size);

private:
    Vector3 center_ = Vector3::Zero();
    Vector3 size_ = Vector3::One();
};

}  // namespace engine
