#pragma once
// A sphere in the frame of its object; the radius is scaled by the largest axis of the object's scale.

#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(ColliderKind::Sphere) {}

    Vector3 Center() const { return center_; }
    void SetCenter(Vector3 center);
    float Radius() const { return radius_; }
    void SetRadius(float radius);

private:
    Vector3 center_ = Vector3::Zero();
    float radius_ = 0.5f;
};

}  // namespace engine
