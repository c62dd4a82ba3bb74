/*
 * Puts a game-facing face on one Bullet rigid body: settings, velocities, forces, pose and sleep.
 * With no record the object answers from its own fields and its transform; once record_ is set,
 * velocities and, for dynamic bodies, the pose come from Bullet. Most settings are stored first
 * and then applied by having the world rebuild the body, while velocities, forces and teleports go
 * straight to the Bullet object. Bullet's pose sits at the centre of mass, the transform's at the
 * object's origin, so pose code converts between them through centerOfMass_.
 */
#include "engine/physics/rigid_body.h"

#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/transform.h"

namespace engine {

using physics_detail::FromBt;
using physics_detail::MakeTransform;
using physics_detail::ToBt;

RigidBody::~RigidBody() {
    if (world_ != nullptr) world_->RemoveBody(*this);
}

// The field is written before the rebuild so that it already holds the new mass. There is no check
// for an unchanged value, so each call on a body in a world costs a rebuild.
void RigidBody::SetMass(float mass) {
    mass_ = mass;
    if (world_ != nullptr) world_->RebuildBody(*this);
}

void RigidBody::SetDrag(float drag) {
    drag_ = drag;
    if (world_ != nullptr) world_->RebuildBody(*this);
}

void RigidBody::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    if (world_ != nullptr) world_->RebuildBody(*this);
}

// Negative friction becomes 0. The value goes directly into the live body, with no rebuild.
void RigidBody::SetFriction(float friction) {
    friction_ = friction < 0.0f ? 0.0f : friction;
    if (record_ != nullptr) record_->rigid->setFriction(friction_);
}

void RigidBody::SetInertiaScale(Vector3 scale) {
    // A factor that is zero, negative or NaN falls back to 1, which leaves that axis unscaled: (2,
    // 0, -1) is stored as (2, 1, 1).
    auto positive = [](float v) { return v > 0.0f ? v : 1.0f; };
    inertiaScale_ = {positive(scale.x), positive(scale.y), positive(scale.z)};
    if (world_ != nullptr) world_->RebuildBody(*this);
}

void RigidBody::SetSideContactsAtCentreHeight(bool enabled) {
    if (enabled == sideContactsAtCentreHeight_) return;
    sideContactsAtCentreHeight_ = enabled;
    if (world_ != nullptr) world_->RebuildBody(*this);
}

void RigidBody::SetCenterOfMass(Vector3 local) {
    centerOfMass_ = local;
    if (world_ != nullptr) world_->RebuildBody(*this);
}

// Switching also changes how other methods behave: while kinematic, forces and torques are dropped
// and the pose is read from the transform instead of Bullet.
void RigidBody::SetKinematic(bool kinematic) {
    if (kinematic == kinematic_) return;
    kinematic_ = kinematic;
    if (world_ != nullptr) world_->RebuildBody(*this);
}

void RigidBody::SetUseGravity(bool use) {
    if (use == useGravity_) return;
    useGravity_ = use;
    if (world_ != nullptr) world_->RebuildBody(*this);
}

Vector3 RigidBody::WorldCenterOfMass() const {
    if (record_ != nullptr) return FromBt(record_->rigid->getCenterOfMassPosition());
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * centerOfMass_;
}

Vector3 RigidBody::Velocity() const {
    return record_ != nullptr ? FromBt(record_->rigid->getLinearVelocity()) : velocity_;
}

void RigidBody::SetVelocity(Vector3 velocity) {
    if (record_ == nullptr) {
        velocity_ = velocity;
        return;
    }
    record_->rigid->setLinearVelocity(ToBt(velocity));
    // A zero velocity does not wake the body, so code that keeps holding it at rest does not stop
    // it from sleeping.
    if (velocity != Vector3::Zero()) record_->rigid->activate();
}

Vector3 RigidBody::AngularVelocity() const {
    return record_ != nullptr ? FromBt(record_->rigid->getAngularVelocity()) : angularVelocity_;
}

void RigidBody::SetAngularVelocity(Vector3 angularVelocity) {
    if (record_ == nullptr) {
        angularVelocity_ = angularVelocity;
        return;
    }
    record_->rigid->setAngularVelocity(ToBt(angularVelocity));
    if (angularVelocity != Vector3::Zero()) record_->rigid->activate();
}

Vector3 RigidBody::GetPointVelocity(Vector3 worldPoint) const {
    if (record_ != nullptr) {
        const btRigidBody& rigid = *record_->rigid;
        // Bullet wants the offset from the centre of mass, in world axes. With velocity (10, 0,
        // 0), spin (0, 2, 0) and a point 1 m along +z from the centre, the result is (12, 0, 0).
        return FromBt(rigid.getVelocityInLocalPoint(ToBt(worldPoint) - rigid.getCenterOfMassPosition()));
    }
    return velocity_ + Vector3::Cross(angularVelocity_, worldPoint - WorldCenterOfMass());
}

void RigidBody::AddForce(Vector3 force, ForceMode mode) {
    // Without a record the push is lost, not kept for later as SetVelocity keeps its value.
    if (record_ == nullptr || kinematic_) return;
    btRigidBody& rigid = *record_->rigid;
    rigid.activate();
    switch (mode) {
        case ForceMode::Force:
            rigid.applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides by mass, so multiplying first cancels it: 3 m/s^2 on 1200 kg becomes
            // 3600 N.
            rigid.applyCentralForce(ToBt(force * mass_));
            break;
        case ForceMode::Impulse:
            rigid.applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            rigid.applyCentralImpulse(ToBt(force * mass_));
            break;
    }
}

void RigidBody::AddForceAtPosition(Vector3 force, Vector3 worldPosition, ForceMode mode) {
    if (record_ == nullptr || kinematic_) return;
    btRigidBody& rigid = *record_->rigid;
    rigid.activate();
    // The arm runs from the centre of mass, not the transform's origin; a force whose line passes
    // through that centre adds no spin.
    const btVector3 arm = ToBt(worldPosition) - rigid.getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            rigid.applyForce(ToBt(force), arm);
            break;
        case ForceMode::Acceleration:
            rigid.applyForce(ToBt(force * mass_), arm);
            break;
        case ForceMode::Impulse:
            rigid.applyImpulse(ToBt(force), arm);
            break;
        case ForceMode::VelocityChange:
            rigid.applyImpulse(ToBt(force * mass_), arm);
            break;
    }
}

void RigidBody::AddTorque(Vector3 torque, ForceMode mode) {
    if (record_ == nullptr || kinematic_) return;
    btRigidBody& rigid = *record_->rigid;
    rigid.activate();
    switch (mode) {
        case ForceMode::Force:
            rigid.applyTorque(ToBt(torque));
            break;
        case ForceMode::Impulse:
            rigid.applyTorqueImpulse(ToBt(torque));
            break;
        case ForceMode::VelocityChange:
            // Added directly to the spin in rad/s, so inertia plays no part.
            rigid.setAngularVelocity(rigid.getAngularVelocity() + ToBt(torque));
            break;
        case ForceMode::Acceleration: {
            // Torque that gives this angular acceleration whatever the inertia: I_world * a.
            const btMatrix3x3& basis = rigid.getWorldTransform().getBasis();
            const btVector3 inverse = rigid.getInvInertiaDiagLocal();
            btVector3 local = basis.transpose() * ToBt(torque);
            // Inertia is diagonal only in the body's own axes, hence the turn into them and back.
            // Bullet stores its inverse, so 3 rad/s^2 with an inverse of 0.002 needs a torque of
            // 1500. An inverse of 0 marks an axis that cannot turn; it gets no torque and no
            // division by zero.
            for (int i = 0; i < 3; ++i) local[i] = inverse[i] > 0.0f ? local[i] / inverse[i] : 0.0f;
            rigid.applyTorque(basis * local);
            break;
        }
    }
}

void RigidBody::AddRelativeForce(Vector3 localForce, ForceMode mode) {
    AddForce(Rotation() * localForce, mode);
}

Vector3 RigidBody::Position() const {
    // A kinematic body goes where its transform says, from the next step on.
    if (record_ == nullptr || kinematic_) return GetTransform().Position();
    const btTransform& pose = record_->rigid->getWorldTransform();
    // Undoes the centre-of-mass offset: a Bullet origin of (10, 1.5, 0), unrotated, with a centre
    // of (0, -0.5, 0) gives (10, 2, 0).
    return FromBt(pose.getOrigin()) - FromBt(pose.getRotation()) * centerOfMass_;
}

Quaternion RigidBody::Rotation() const {
    if (record_ == nullptr || kinematic_) return GetTransform().Rotation();
    return FromBt(record_->rigid->getWorldTransform().getRotation());
}

void RigidBody::Teleport(Vector3 position, Quaternion rotation) {
    Transform& t = GetTransform();
    t.SetPositionAndRotation(position, rotation);
    velocity_ = Vector3::Zero();
    angularVelocity_ = Vector3::Zero();
    if (record_ == nullptr) return;
    btRigidBody& rigid = *record_->rigid;
    const btTransform pose =
        MakeTransform(position, rotation) * btTransform(btQuaternion::getIdentity(), ToBt(centerOfMass_));
    rigid.setWorldTransform(pose);
    // Bullet keeps a separate pose and velocities for interpolation; left alone, they would still
    // describe the motion before the jump.
    rigid.setInterpolationWorldTransform(pose);
    rigid.setLinearVelocity(btVector3(0, 0, 0));
    rigid.setAngularVelocity(btVector3(0, 0, 0));
    rigid.setInterpolationLinearVelocity(btVector3(0, 0, 0));
    rigid.setInterpolationAngularVelocity(btVector3(0, 0, 0));
    rigid.clearForces();
    if (!kinematic_) rigid.activate(true);
    world_->BulletWorld().updateSingleAabb(&rigid);
    // Ray casts test these bounds before the body's colliders, so stale ones would make a cast
    // miss the body at its new place.
    physics_detail::RefreshBounds(*record_);
    record_->lastPosition = t.Position();
    record_->lastRotation = t.Rotation();
}

bool RigidBody::IsSleeping() const {
    // A body that Bullet merely considers ready to sleep still counts as awake, as does one
    // without a record.
    return record_ != nullptr && record_->rigid->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::WakeUp() {
    if (record_ != nullptr) record_->rigid->activate(true);
}

void RigidBody::OnEnable() { GetScene().Module<PhysicsWorld>().AddBody(*this); }

void RigidBody::OnDisable() {
    if (world_ != nullptr) world_->RemoveBody(*this);
}

void RigidBody::OnDestroy() {
    if (world_ != nullptr) world_->RemoveBody(*this);
}

}  // namespace engine
