#pragma once
// A body moved by the physics world. Its shape is made of the colliders on its object and below it
// (those not under another body). Dynamic bodies are integrated by the world, which writes their pose to
// the transform after each step; a kinematic body follows its transform and pushes dynamic ones. Moving a
// body's transform from game code teleports it (velocities kept); Teleport also stops it.
//
// Settings may be given before the body joins the world; forces only act on a body in the world and
// are applied in the next step (add them from OnPhysicsStep).

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class PhysicsWorld;
namespace physics_detail {
struct BodyRecord;
}

enum class ForceMode {
    Force,           // mass * m/s^2, spread over the step
    Acceleration,    // m/s^2, whatever the mass
    Impulse,         // mass * m/s, at once
    VelocityChange,  // m/s, at once, whatever the mass
};

class RigidBody : public Component {
public:
    RigidBody() = default;
    ~RigidBody() override;

    float Mass() const { return mass_; }
    void SetMass(float mass);
    // Linear and angular drag in 1/s: the speed decays as exp(-drag * t).
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    // Friction of the body's colliders. The world multiplies the two sides' friction, so a slippery car
    // body slides along walls and other cars instead of grabbing and climbing them. Nothing bounces.
    float Friction() const { return friction_; }
    void SetFriction(float friction);
    // Multiplies the moments of inertia about the body's own x (pitch), y (yaw) and z (roll) axes, which
    // the world otherwise takes from the colliders' bounds. A car's colliders sit well above its low centre
    // of mass, so every knock on its body is a long lever; heavier pitch and roll keep a knock from
    // tipping it, while yaw (steering) stays as it was.
    Vector3 InertiaScale() const { return inertiaScale_; }
    void SetInertiaScale(Vector3 scale);
    // In the object's local frame. A car lowers it to stay on its wheels.
    // Sideways contacts (normal within 30 degrees of level) push this body at the height of its centre of
    // mass: a side hit or a scrape along a wall pushes and turns it about its vertical axis, but never
    // tips it over. For cars, whose body boxes meet walls and other cars well above their low centre
    // of mass.
    bool SideContactsAtCentreHeight() const { return sideContactsAtCentreHeight_; }
    void SetSideContactsAtCentreHeight(bool enabled);

    Vector3 CenterOfMass() const { return centerOfMass_; }
    void SetCenterOfMass(Vector3 local);
    Vector3 WorldCenterOfMass() const;

    bool IsKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool use);

    // World-space velocities (m/s, rad/s about world axes).
    Vector3 Velocity() const;
    void SetVelocity(Vector3 velocity);
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 angularVelocity);
    // Velocity of the body's material at a world point (a wheel's contact, say).
    Vector3 GetPointVelocity(Vector3 worldPoint) const;

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 worldPosition, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 localForce, ForceMode mode = ForceMode::Force);

    // The object's pose as the world sees it (equal to the transform between steps).
    Vector3 Position() const;
    Quaternion Rotation() const;
    // Places the body and its object at once with velocities and pending forces cleared, as a respawn does.
    void Teleport(Vector3 position, Quaternion rotation);

    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float friction_ = 0.6f;
    Vector3 inertiaScale_ = Vector3::One();
    Vector3 centerOfMass_ = Vector3::Zero();
    bool kinematic_ = false;
    bool useGravity_ = true;
    bool sideContactsAtCentreHeight_ = false;
    // Kept while the body is out of the world, handed over when it joins.
    Vector3 velocity_ = Vector3::Zero();
    Vector3 angularVelocity_ = Vector3::Zero();
    PhysicsWorld* world_ = nullptr;
    physics_detail::BodyRecord* record_ = nullptr;  // owned by the world
};

}  // namespace engine
