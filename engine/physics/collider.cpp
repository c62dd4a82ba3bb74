/*
 * Ties a collider's life to the physics world: enabling adds it, disabling or destroying removes
 * it, and a changed setting has the world rebuild it.
 */
#include "engine/physics/collider.h"

#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"
#include "engine/scene.h"
#include "engine/scene_object.h"

namespace engine {

Collider::~Collider() {
    // Normally gone already (OnDisable); this only guards against a world keeping a dangling pointer.
    if (world_ != nullptr) world_->RemoveCollider(*this);
}

void Collider::SetTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

// Null as well before the collider has joined a world, when it has no record.
RigidBody* Collider::AttachedRigidBody() const {
    return record_ != nullptr && record_->body != nullptr ? record_->body->body : nullptr;
}

int Collider::Layer() const { return Object().Layer(); }

void Collider::OnEnable() { GetScene().Module<PhysicsWorld>().AddCollider(*this); }

void Collider::OnDisable() {
    if (world_ != nullptr) world_->RemoveCollider(*this);
}

void Collider::OnDestroy() {
    if (world_ != nullptr) world_->RemoveCollider(*this);
}

// Outside a world the new setting just waits for OnEnable.
void Collider::ShapeChanged() {
    if (world_ != nullptr) world_->RebuildCollider(*this);
}

}  // namespace engine
