/*
 * Converts between local and world space by recursing through the owners' parents, with no cached
 * world values, so each read reflects the current chain and costs time in proportion to its depth.
 * Setters go the other way: they express the world value in the parent's space and store only the
 * local one. Without a parent, local and world are the same.
 */
#include "engine/transform.h"

#include "engine/scene_object.h"

namespace engine {

Transform* Transform::Parent() const {
    SceneObject* p = owner_.Parent();
    return p != nullptr ? &p->GetTransform() : nullptr;
}

Vector3 Transform::Position() const {
    const Transform* p = Parent();
    return p != nullptr ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* p = Parent();
    localPosition = p != nullptr ? p->InverseTransformPoint(world) : world;
}

Quaternion Transform::Rotation() const {
    const Transform* p = Parent();
    return p != nullptr ? p->Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quaternion world) {
    const Transform* p = Parent();
    // World rotation is parent * local, so the parent's inverse has to multiply from the left;
    // quaternion products do not commute.
    localRotation = p != nullptr ? p->Rotation().Inverse() * world : world;
}

void Transform::SetPositionAndRotation(Vector3 world, Quaternion rotation) {
    SetPosition(world);
    SetRotation(rotation);
}

Vector3 Transform::LossyScale() const {
    const Transform* p = Parent();
    return p != nullptr ? Vector3::Scale(p->LossyScale(), localScale) : localScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale first, then rotate, then move: with scale 2, no rotation and position (5, 0, 0), the
    // local point (1, 0, 0) lands at (7, 0, 0).
    Vector3 inParent = localRotation * Vector3::Scale(local, localScale) + localPosition;
    const Transform* p = Parent();
    return p != nullptr ? p->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* p = Parent();
    // Undoes TransformPoint in reverse, outermost ancestor first, then this object's position,
    // rotation and scale.
    Vector3 inParent = p != nullptr ? p->InverseTransformPoint(world) : world;
    Vector3 v = localRotation.Inverse() * (inParent - localPosition);
    // An axis scaled to zero has no inverse; it yields 0 rather than an infinity or NaN.
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safeDiv(v.x, localScale.x), safeDiv(v.y, localScale.y), safeDiv(v.z, localScale.z)};
}

void Transform::LookAt(Vector3 worldTarget, Vector3 up) {
    Vector3 dir = worldTarget - Position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation stays as it
    // is.
    if (dir.SqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(dir, up));
}

}  // namespace engine
