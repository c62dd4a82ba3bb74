#pragma once
// Base of the collider components. A collider joins the physics world of its scene while it is active
// and enabled; switching it off (or destroying it) takes it out of the world and ends its contacts, so
// both objects get their exits. A collider on an object with a RigidBody, or below one in the hierarchy,
// is part of that body's shape; any other collider is static (game code may still move it: the world
// picks the new pose up on the next step). Its layer and tag are those of its object.

#include "engine/component.h"

namespace engine {

class PhysicsWorld;
class RigidBody;
namespace physics_detail {
struct ColliderRecord;
}

enum class ColliderKind { Box, Sphere, Mesh };

class Collider : public Component {
public:
    ~Collider() override;

    ColliderKind Kind() const { return kind_; }

    // A trigger reports overlaps (OnTriggerEnter/Exit) instead of pushing things. Ray casts hit triggers;
    // callers that want only solid ground check IsTrigger() on the hit.
    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);

    // The body this collider moves with, or null for a static collider.
    RigidBody* AttachedRigidBody() const;
    int Layer() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    explicit Collider(ColliderKind kind) : kind_(kind) {}
    // Subclasses call this when a setting that shapes the collider changes while it is in the world.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    const ColliderKind kind_;
    bool isTrigger_ = false;
    PhysicsWorld* world_ = nullptr;                     // set while the collider is in a world
    physics_detail::ColliderRecord* record_ = nullptr;  // owned by the world
};

}  // namespace engine
