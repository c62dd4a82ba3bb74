#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_adjust.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene_object.h"
#include "engine/transform.h"

namespace engine {

using physics_detail::BodyRecord;
using physics_detail::ColliderRecord;
using physics_detail::FromBt;
using physics_detail::kFriction;
using physics_detail::MakeTransform;
using physics_detail::ObjectKind;
using physics_detail::ObjectTag;
using physics_detail::RefreshBounds;
using physics_detail::ShapeTag;
using physics_detail::ToBt;

namespace physics_detail {
void ForgetWorld(const PhysicsWorld* world);  // physics.cpp
}

namespace {

constexpr float kGravity = -9.81f;
// Bodies slower than this (m/s, rad/s) for two seconds go to sleep; forces and teleports wake them.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;
// Bullet's default collision margin; smaller boxes get a smaller one so their corners stay sharp.
constexpr float kMargin = 0.04f;
// Margin (m) around a static collider that goes or moves, within which sleeping bodies are woken.
constexpr float kWakeSlack = 0.1f;
// Bullet steps twice per fixed step. Forces added during a fixed step act over both halves (Bullet clears
// them after the last), but contacts are found and solved twice as often: cars that meet at 20 m/s or hit
// a wall side-on sink half as deep into each other, and from shallow overlaps the solver pushes them
// apart along the faces that met instead of out over the top.
constexpr int kSubSteps = 2;
// Steps after the last static addition before the static broad-phase tree is rebuilt.
constexpr int kStepsBeforeOptimising = 3;

// Per-child layer filter for compound bodies (a car whose collider child moved to "IgnoreCollision").
bool ChildShapesMayCollide(const btCollisionShape* shape0, const btCollisionShape* shape1) {
    const auto* a = static_cast<const ShapeTag*>(shape0->getUserPointer());
    const auto* b = static_cast<const ShapeTag*>(shape1->getUserPointer());
    if (a == nullptr || b == nullptr) return true;
    return (a->layerBit & b->collidesWith) != 0 && (b->layerBit & a->collidesWith) != 0;
}

const ObjectTag* TagOf(const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object != nullptr ? static_cast<const ObjectTag*>(object->getUserPointer()) : nullptr;
}

bool SamePose(Vector3 p, Quaternion q, Vector3 lastP, Quaternion lastQ) { return p == lastP && q == lastQ; }

void PoseOf(const SceneObject& object, Vector3& position, Quaternion& rotation) {
    const Transform& t = object.GetTransform();
    position = t.Position();
    rotation = t.Rotation();
}

float MaxAbs(Vector3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

}  // namespace

bool LayerPairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0 ||
        (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) == 0)
        return false;
    const ObjectTag* a = TagOf(proxy0);
    const ObjectTag* b = TagOf(proxy1);
    if (a == nullptr || b == nullptr) return true;
    if (a->owner != nullptr && a->owner == b->owner) return false;
    if (a->dynamic || b->dynamic) return true;
    // Neither side is pushed by the solver: only a trigger that moves with a body can meet anything.
    return (a->trigger || b->trigger) && (a->owner != nullptr || b->owner != nullptr);
}

PhysicsWorld::Impl::Impl(PhysicsWorld& owner_) : owner(owner_) {
    world.setGravity(btVector3(0, kGravity, 0));
    // Static chunks never move by themselves; the world refreshes the few that game code moves.
    world.setForceUpdateAllAabbs(false);
    world.getPairCache()->setOverlapFilterCallback(&filter);
    gCompoundChildShapePairCallback = &ChildShapesMayCollide;
    gCompoundCompoundChildShapePairCallback = &ChildShapesMayCollide;
    gContactAddedCallback = &physics_detail::AdjustContact;
    matrixVersion = Physics::LayerCollisionVersion();
}

PhysicsWorld::Impl::~Impl() {
    // Bullet's world must let go of every object before the records that own them go.
    for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i) {
        btCollisionObject* object = world.getCollisionObjectArray()[i];
        if (btRigidBody* rigid = btRigidBody::upcast(object))
            world.removeRigidBody(rigid);
        else
            world.removeCollisionObject(object);
    }
    for (auto& r : colliders) {
        r->collider->world_ = nullptr;
        r->collider->record_ = nullptr;
    }
    for (auto& b : bodies) {
        b->body->world_ = nullptr;
        b->body->record_ = nullptr;
    }
}

void PhysicsWorld::Impl::SetLayerBits(ColliderRecord& r) {
    const int layer = (r.layer >= 0 && r.layer < Layers::Count) ? r.layer : Layers::Default;
    r.shapeTag.layerBit = Layers::Bit(layer);
    r.shapeTag.collidesWith = Physics::LayerCollisionMask(layer);
    if (r.rayLeaf >= 0) rayStaticLayers |= r.shapeTag.layerBit;
}

void PhysicsWorld::Impl::MakeShape(ColliderRecord& r) {
    const Vector3 scale = r.collider->Object().GetTransform().LossyScale();
    Vector3 center;
    if (r.collider->Kind() == ColliderKind::Box) {
        const auto& box = static_cast<const BoxCollider&>(*r.collider);
        const Vector3 size = Vector3::Scale(box.Size(), scale);
        r.halfExtents = {std::max(std::fabs(size.x) * 0.5f, 1e-4f), std::max(std::fabs(size.y) * 0.5f, 1e-4f),
                         std::max(std::fabs(size.z) * 0.5f, 1e-4f)};
        auto shape = std::make_unique<btBoxShape>(ToBt(r.halfExtents));
        const float smallest = std::min({r.halfExtents.x, r.halfExtents.y, r.halfExtents.z});
        shape->setMargin(std::min(kMargin, smallest * 0.5f));
        r.shape = std::move(shape);
        center = Vector3::Scale(box.Center(), scale);
    } else {
        const auto& sphere = static_cast<const SphereCollider&>(*r.collider);
        r.radius = std::max(std::fabs(sphere.Radius()) * MaxAbs(scale), 1e-4f);
        r.shape = std::make_unique<btSphereShape>(r.radius);
        center = Vector3::Scale(sphere.Center(), scale);
    }
    r.offset = btTransform(btQuaternion::getIdentity(), ToBt(center));
    r.shapeTag.collider = &r;
    r.shape->setUserPointer(&r.shapeTag);
}

void PhysicsWorld::Impl::AddObject(btCollisionObject& object, std::uint32_t group, std::uint32_t mask) {
    // Bullet keeps filter words as signed ints; the bits are what matter.
    world.addCollisionObject(&object, static_cast<int>(group), static_cast<int>(mask));
    ++objectCount;
    stepsSinceStaticAdded = 0;
}

void PhysicsWorld::Impl::OptimiseStaticTree() {
    // Bullet's broad phase moves entries that stopped moving into its static tree a step or two after
    // they arrive, inserting them one by one. A tree built that way from a whole track is lopsided, and
    // every moving body is checked against it each step: rebuild it top-down once the track is in.
    if (stepsSinceStaticAdded < 0 || ++stepsSinceStaticAdded < kStepsBeforeOptimising) return;
    broadphase.m_sets[1].optimizeTopDown();
    stepsSinceStaticAdded = -1;
}

void PhysicsWorld::Impl::RemoveObject(btCollisionObject& object) {
    if (object.getBroadphaseHandle() == nullptr) return;
    world.removeCollisionObject(&object);
    --objectCount;
}

void PhysicsWorld::Impl::PlaceRayLeaf(ColliderRecord& r, const btTransform& pose) {
    btVector3 lo, hi;
    if (r.collider->Kind() == ColliderKind::Mesh) {
        if (r.triangleGrid.Empty()) return;
        r.meshPose = pose;
        r.meshIdentity = pose.getOrigin().isZero() && pose.getRotation() == btQuaternion::getIdentity();
        btTransformAabb(r.triangleGrid.Min(), r.triangleGrid.Max(), 0.0f, pose, lo, hi);
    } else {
        r.shape->getAabb(pose * r.offset, lo, hi);
    }
    rayStaticLayers |= r.shapeTag.layerBit;
    if (r.rayLeaf < 0) {
        r.rayLeaf = static_cast<int>(rayStatics.size());
        rayStatics.push_back(
            {lo, hi, &r, r.shapeTag.layerBit, r.trigger, r.collider->Kind() == ColliderKind::Mesh});
        rayStaticGrid.MarkStale();
        return;
    }
    physics_detail::RayStatic& entry = rayStatics[static_cast<std::size_t>(r.rayLeaf)];
    if (entry.lo == lo && entry.hi == hi) return;
    entry.lo = lo;
    entry.hi = hi;
    rayStaticGrid.MarkStale();
}

void PhysicsWorld::Impl::RemoveRayLeaf(ColliderRecord& r) {
    if (r.rayLeaf < 0) return;
    // The last entry takes the freed place.
    rayStatics[static_cast<std::size_t>(r.rayLeaf)] = rayStatics.back();
    rayStatics[static_cast<std::size_t>(r.rayLeaf)].record->rayLeaf = r.rayLeaf;
    rayStatics.pop_back();
    r.rayLeaf = -1;
    rayStaticGrid.MarkStale();
}

void PhysicsWorld::Impl::AttachStandalone(ColliderRecord& r, BodyRecord* rider) {
    r.body = rider;
    r.childIndex = -1;
    const bool riding = rider != nullptr;
    const int flags =
        (riding ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT) |
        (r.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0);
    ObjectTag tag;
    tag.trigger = r.trigger;
    tag.owner = riding ? rider->body : nullptr;
    tag.collider = &r;
    Vector3 position;
    Quaternion rotation;
    PoseOf(r.collider->Object(), position, rotation);
    physics_detail::PoseWatch& watch = poses[r.index];
    watch.lastPosition = position;
    watch.lastRotation = rotation;
    watch.watched = true;
    const btTransform pose = MakeTransform(position, rotation);

    if (r.collider->Kind() == ColliderKind::Mesh) {
        if (r.chunks.empty()) BuildChunks(r);
        PlaceRayLeaf(r, pose);
        for (auto& chunk : r.chunks) {
            ObjectTag chunkTag = tag;
            chunkTag.kind = ObjectKind::Chunk;
            chunk->tag = chunkTag;
            // Asks Bullet to pass this piece's new contacts through AdjustContact.
            chunk->object->setCollisionFlags(flags | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
            chunk->object->setWorldTransform(pose);
            // Asleep, as Bullet keeps its static bodies: skipped by the per-step bounds update.
            chunk->object->forceActivationState(ISLAND_SLEEPING);
            AddObject(*chunk->object, r.shapeTag.layerBit, r.shapeTag.collidesWith);
        }
        return;
    }
    tag.kind = ObjectKind::Standalone;
    r.tag = tag;
    if (r.object == nullptr) {
        r.object = std::make_unique<btCollisionObject>();
        r.object->setUserPointer(&r.tag);
        r.object->setFriction(kFriction);
    }
    r.object->setCollisionShape(r.shape.get());
    r.object->setCollisionFlags(flags);
    r.object->setWorldTransform(pose * r.offset);
    r.object->setInterpolationWorldTransform(pose * r.offset);
    r.object->forceActivationState(riding ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    AddObject(*r.object, r.shapeTag.layerBit, r.shapeTag.collidesWith);
    if (!riding) PlaceRayLeaf(r, pose);  // a riding trigger is found through its body
}

void PhysicsWorld::Impl::WakeBodiesNear(const btCollisionObject& object) {
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (proxy == nullptr) return;
    const btVector3 slack(kWakeSlack, kWakeSlack, kWakeSlack);
    const btVector3 lo = proxy->m_aabbMin - slack, hi = proxy->m_aabbMax + slack;
    for (auto& b : bodies) {
        if (b->rigid == nullptr) continue;  // still being built
        if (b->rigid->getActivationState() == ISLAND_SLEEPING &&
            TestAabbAgainstAabb2(lo, hi, b->boundsMin, b->boundsMax))
            b->rigid->activate(true);
    }
}

void PhysicsWorld::Impl::DetachStandalone(ColliderRecord& r) {
    poses[r.index].watched = false;
    RemoveRayLeaf(r);
    // Bullet leaves a sleeping body asleep when what it rests on goes away; it should fall.
    if (r.object != nullptr) {
        WakeBodiesNear(*r.object);
        RemoveObject(*r.object);
    }
    for (auto& chunk : r.chunks) {
        WakeBodiesNear(*chunk->object);
        RemoveObject(*chunk->object);
    }
}

void PhysicsWorld::Impl::PlaceStandalone(ColliderRecord& r, Vector3 position, Quaternion rotation) {
    poses[r.index].lastPosition = position;
    poses[r.index].lastRotation = rotation;
    const btTransform pose = MakeTransform(position, rotation);
    if (r.object != nullptr && r.object->getBroadphaseHandle() != nullptr) {
        WakeBodiesNear(*r.object);  // where it was, and below where it now is
        r.object->setWorldTransform(pose * r.offset);
        world.updateSingleAabb(r.object.get());
        WakeBodiesNear(*r.object);
    }
    if (r.rayLeaf >= 0) PlaceRayLeaf(r, pose);
    for (auto& chunk : r.chunks) {
        if (chunk->object->getBroadphaseHandle() == nullptr) continue;
        WakeBodiesNear(*chunk->object);
        chunk->object->setWorldTransform(pose);
        world.updateSingleAabb(chunk->object.get());
        WakeBodiesNear(*chunk->object);
    }
}

BodyRecord* PhysicsWorld::Impl::BodyFor(const Collider& collider) const {
    RigidBody* body = collider.Object().GetComponentInParent<RigidBody>();
    if (body == nullptr || body->world_ != &owner) return nullptr;
    return body->record_;
}

void PhysicsWorld::Impl::RemoveRigid(BodyRecord& b) {
    if (b.rigid != nullptr && b.rigid->getBroadphaseHandle() != nullptr) {
        world.removeRigidBody(b.rigid.get());
        --objectCount;
    }
}

const std::vector<const BodyRecord*>& PhysicsWorld::Impl::KinematicBodies() {
    if (kinematicBodiesDirty) {
        kinematicBodies.clear();
        for (const auto& b : bodies)
            if (!b->tag.dynamic) kinematicBodies.push_back(b.get());
        kinematicBodiesDirty = false;
    }
    return kinematicBodies;
}

void PhysicsWorld::Impl::BuildBody(BodyRecord& b) {
    RigidBody& body = *b.body;
    RemoveRigid(b);
    kinematicBodiesDirty = true;
    Vector3 position;
    Quaternion rotation;
    PoseOf(body.Object(), position, rotation);
    b.lastPosition = position;
    b.lastRotation = rotation;
    const btTransform objectPose = MakeTransform(position, rotation);
    const btTransform toObject = objectPose.inverse();
    const btTransform fromCenter(btQuaternion::getIdentity(), ToBt(-body.centerOfMass_));

    // The compound's frame is the centre of mass: Bullet takes a body's origin as its centre of mass.
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
    b.layerBits = 0;
    b.collidesWith = 0;
    for (std::size_t i = 0; i < b.children.size(); ++i) {
        ColliderRecord& child = *b.children[i];
        Vector3 childPosition;
        Quaternion childRotation;
        PoseOf(child.collider->Object(), childPosition, childRotation);
        const btTransform local =
            fromCenter * toObject * MakeTransform(childPosition, childRotation) * child.offset;
        compound->addChildShape(local, child.shape.get());
        child.childIndex = static_cast<int>(i);
        b.layerBits |= child.shapeTag.layerBit;
        b.collidesWith |= child.shapeTag.collidesWith;
    }
    if (b.children.empty()) {
        const int layer = body.Object().Layer();
        b.layerBits = Layers::Bit(layer >= 0 && layer < Layers::Count ? layer : Layers::Default);
        b.collidesWith = Physics::LayerCollisionMask(layer);
    }

    const float mass = body.kinematic_ ? 0.0f : std::max(body.mass_, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (!body.kinematic_) {
        if (!b.children.empty()) {
            compound->calculateLocalInertia(mass, inertia);
            b.collidersInertiaPerKg = inertia / mass;
        } else if (!b.collidersInertiaPerKg.isZero()) {
            inertia = b.collidersInertiaPerKg * mass;
        } else {
            const float sphere = 0.4f * mass * 0.25f;  // a solid ball of 0.5 m radius
            inertia.setValue(sphere, sphere, sphere);
        }
        inertia *= ToBt(body.inertiaScale_);
    }
    const btTransform pose = objectPose * btTransform(btQuaternion::getIdentity(), ToBt(body.centerOfMass_));
    if (b.rigid == nullptr) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), inertia);
        info.m_startWorldTransform = pose;
        info.m_friction = body.friction_;
        b.rigid = std::make_unique<btRigidBody>(info);
        b.rigid->setUserPointer(&b.tag);
        b.rigid->setLinearVelocity(ToBt(body.velocity_));
        b.rigid->setAngularVelocity(ToBt(body.angularVelocity_));
    } else {
        b.rigid->setCollisionShape(compound.get());
        b.rigid->setMassProps(mass, inertia);
        b.rigid->setFriction(body.friction_);
        b.rigid->setWorldTransform(pose);
        if (body.kinematic_) b.rigid->setInterpolationWorldTransform(pose);
    }
    b.compound = std::move(compound);  // the old one is no longer referenced by Bullet
    b.rigid->updateInertiaTensor();
    int flags = b.rigid->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (body.kinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    // Asks Bullet to pass this body's new contacts through AdjustContact.
    flags &= ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (body.sideContactsAtCentreHeight_) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    b.rigid->setCollisionFlags(flags);
    b.rigid->forceActivationState(body.kinematic_ ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    b.rigid->setDeactivationTime(0);
    b.rigid->setSleepingThresholds(kSleepLinear, kSleepAngular);
    // Drag d (1/s) should decay speed as exp(-d t); Bullet scales by (1 - damping)^t.
    b.rigid->setDamping(1.0f - std::exp(-std::max(body.drag_, 0.0f)),
                        1.0f - std::exp(-std::max(body.angularDrag_, 0.0f)));
    b.rigid->setFlags(body.useGravity_ ? (b.rigid->getFlags() & ~BT_DISABLE_WORLD_GRAVITY)
                                       : (b.rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY));

    b.tag.kind = ObjectKind::Body;
    b.tag.dynamic = !body.kinematic_;
    b.tag.sideContactsAtCentreHeight = body.sideContactsAtCentreHeight_ && !body.kinematic_;
    b.tag.owner = &body;
    b.tag.body = &b;
    world.addRigidBody(b.rigid.get(), static_cast<int>(b.layerBits), static_cast<int>(b.collidesWith));
    RefreshBounds(b);
    if (!body.useGravity_) b.rigid->setGravity(btVector3(0, 0, 0));
    ++objectCount;
}

void PhysicsWorld::Impl::Detach(ColliderRecord& r) {
    if (r.body != nullptr && !r.trigger) {
        BodyRecord& b = *r.body;
        std::erase(b.children, &r);
        r.body = nullptr;
        r.childIndex = -1;
        BuildBody(b);
        return;
    }
    if (r.body != nullptr) std::erase(r.body->riders, &r);
    r.body = nullptr;
    DetachStandalone(r);
}

void PhysicsWorld::Impl::SyncLayers() {
    const std::uint32_t version = Physics::LayerCollisionVersion();
    const bool matrixChanged = version != matrixVersion;
    // Most steps nothing changed: the walk below would read every collider's object for nothing.
    if (!matrixChanged && SceneObject::LayerChanges() == layerChanges) return;
    matrixVersion = version;
    layerChanges = SceneObject::LayerChanges();
    for (auto& rp : colliders) {
        ColliderRecord& r = *rp;
        const int layer = r.collider->Object().Layer();
        if (layer == r.layer && !matrixChanged) continue;
        r.layer = layer;
        SetLayerBits(r);
        if (r.body != nullptr && !r.trigger) {
            r.body->layersDirty = true;
            continue;
        }
        // Re-adding is the reliable way to make the broad phase drop and re-find this object's pairs.
        BodyRecord* rider = r.body;
        DetachStandalone(r);
        AttachStandalone(r, rider);
    }
    for (auto& b : bodies) {
        if (!b->layersDirty && !matrixChanged) continue;
        b->layersDirty = false;
        BuildBody(*b);  // keeps the body's velocities; its pose is the object's, written after the last step
    }
}

void PhysicsWorld::Impl::SyncPoses() {
    Vector3 position;
    Quaternion rotation;
    for (std::size_t i = 0; i < poses.size(); ++i) {
        const physics_detail::PoseWatch& watch = poses[i];
        if (!watch.watched) continue;  // a compound's child moves with its body
        position = watch.transform->Position();
        rotation = watch.transform->Rotation();
        if (!SamePose(position, rotation, watch.lastPosition, watch.lastRotation))
            PlaceStandalone(*colliders[i], position, rotation);
    }
    for (auto& bp : bodies) {
        BodyRecord& b = *bp;
        PoseOf(b.body->Object(), position, rotation);
        if (SamePose(position, rotation, b.lastPosition, b.lastRotation)) continue;
        // Game code moved the object: follow it. A kinematic body gets the velocity of that move from
        // Bullet, so it pushes what it meets; a dynamic one is teleported with its velocity kept.
        b.lastPosition = position;
        b.lastRotation = rotation;
        const btTransform pose = MakeTransform(position, rotation) *
                                 btTransform(btQuaternion::getIdentity(), ToBt(b.body->centerOfMass_));
        b.rigid->setWorldTransform(pose);
        if (!b.body->kinematic_) {
            b.rigid->setInterpolationWorldTransform(pose);
            b.rigid->activate(true);
        }
        world.updateSingleAabb(b.rigid.get());
        RefreshBounds(b);
    }
}

void PhysicsWorld::Impl::WriteBack() {
    for (auto& bp : bodies) {
        BodyRecord& b = *bp;
        if (b.body->kinematic_) continue;
        const btTransform& pose = b.rigid->getWorldTransform();
        const Quaternion rotation = FromBt(pose.getRotation());
        const Vector3 position = FromBt(pose.getOrigin()) - rotation * b.body->centerOfMass_;
        Transform& t = b.body->Object().GetTransform();
        t.SetPositionAndRotation(position, rotation);
        // Read back what the transform holds, so rounding through a parent is not taken for a move.
        b.lastPosition = t.Position();
        b.lastRotation = t.Rotation();
        RefreshBounds(b);
        for (ColliderRecord* rider : b.riders) {
            Vector3 p;
            Quaternion q;
            PoseOf(rider->collider->Object(), p, q);
            PlaceStandalone(*rider, p, q);
        }
    }
}

// ---------------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), impl_(std::make_unique<Impl>(*this)) {}

PhysicsWorld::~PhysicsWorld() { physics_detail::ForgetWorld(this); }

void PhysicsWorld::PhysicsStep(float fixedDeltaTime) {
    if (!(fixedDeltaTime > 0.0f)) return;
    impl_->SyncLayers();
    impl_->SyncPoses();
    for (auto& b : impl_->bodies) {
        b->velocityBefore = b->rigid->getLinearVelocity();
        b->angularVelocityBefore = b->rigid->getAngularVelocity();
    }
    // Exactly kSubSteps Bullet steps making up the given length; the frame loop already counts fixed steps.
    impl_->world.stepSimulation(fixedDeltaTime, kSubSteps, fixedDeltaTime / kSubSteps);
    impl_->OptimiseStaticTree();
    impl_->WriteBack();
    impl_->contacts.Collect(impl_->dispatcher);
    impl_->contacts.Dispatch();
}

Vector3 PhysicsWorld::Gravity() const { return FromBt(impl_->world.getGravity()); }
void PhysicsWorld::SetGravity(Vector3 gravity) { impl_->world.setGravity(ToBt(gravity)); }
int PhysicsWorld::ColliderCount() const { return static_cast<int>(impl_->colliders.size()); }
int PhysicsWorld::BodyCount() const { return static_cast<int>(impl_->bodies.size()); }
int PhysicsWorld::CollisionObjectCount() const { return impl_->objectCount; }
btDiscreteDynamicsWorld& PhysicsWorld::BulletWorld() { return impl_->world; }

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider.record_ != nullptr) return;
    auto owned = std::make_unique<ColliderRecord>();
    ColliderRecord& r = *owned;
    r.collider = &collider;
    r.id = impl_->nextColliderId++;
    r.index = impl_->colliders.size();
    r.layer = collider.Object().Layer();
    r.trigger = collider.IsTrigger();
    impl_->SetLayerBits(r);
    if (collider.Kind() != ColliderKind::Mesh) impl_->MakeShape(r);
    impl_->colliders.push_back(std::move(owned));
    impl_->poses.push_back({&collider.Object().GetTransform()});
    collider.world_ = this;
    collider.record_ = &r;

    BodyRecord* body = impl_->BodyFor(collider);
    if (body != nullptr && collider.Kind() == ColliderKind::Mesh) {
        Log::Warning("MeshCollider on '{}' is below a RigidBody; a mesh only collides as static ground",
                     collider.Object().name);
        body = nullptr;
    }
    if (body != nullptr && !r.trigger) {
        body->children.push_back(&r);
        r.body = body;
        impl_->BuildBody(*body);
    } else {
        if (body != nullptr) body->riders.push_back(&r);
        impl_->AttachStandalone(r, body);
    }
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    ColliderRecord* r = collider.record_;
    if (r == nullptr) return;
    impl_->Detach(*r);
    auto& list = impl_->colliders;
    auto& poses = impl_->poses;
    std::unique_ptr<ColliderRecord> owned = std::move(list[r->index]);
    if (r->index + 1 != list.size()) {
        list[r->index] = std::move(list.back());
        list[r->index]->index = r->index;
        poses[r->index] = poses.back();
    }
    list.pop_back();
    poses.pop_back();
    collider.record_ = nullptr;
    collider.world_ = nullptr;
    // Last, with the world already consistent: the handlers may add or remove colliders themselves.
    impl_->contacts.EndPairsOf(collider);
}

void PhysicsWorld::RebuildCollider(Collider& collider) {
    if (collider.record_ == nullptr) return;
    RemoveCollider(collider);
    AddCollider(collider);
}

void PhysicsWorld::AddBody(RigidBody& body) {
    if (body.record_ != nullptr) return;
    auto owned = std::make_unique<BodyRecord>();
    BodyRecord& b = *owned;
    b.body = &body;
    b.index = impl_->bodies.size();
    impl_->bodies.push_back(std::move(owned));
    body.world_ = this;
    body.record_ = &b;

    // Colliders already in the world below this body now belong to it.
    std::vector<Collider*> below;
    body.Object().GetComponentsInChildren<Collider>(below, true);
    std::vector<Collider*> moved;
    for (Collider* c : below) {
        ColliderRecord* r = c->record_;
        if (r == nullptr || c->world_ != this || impl_->BodyFor(*c) != &b) continue;
        if (c->Kind() == ColliderKind::Mesh) continue;
        impl_->Detach(*r);
        if (r->trigger) {
            b.riders.push_back(r);
            impl_->AttachStandalone(*r, &b);
        } else {
            b.children.push_back(r);
            r->body = &b;
        }
        moved.push_back(c);
    }
    impl_->BuildBody(b);
    for (Collider* c : moved) impl_->contacts.EndPairsOf(*c);
}

void PhysicsWorld::RebuildBody(RigidBody& body) {
    if (body.record_ != nullptr) impl_->BuildBody(*body.record_);
}

void PhysicsWorld::RemoveBody(RigidBody& body) {
    BodyRecord* b = body.record_;
    if (b == nullptr) return;
    body.velocity_ = FromBt(b->rigid->getLinearVelocity());
    body.angularVelocity_ = FromBt(b->rigid->getAngularVelocity());
    impl_->RemoveRigid(*b);
    std::vector<Collider*> released;
    for (ColliderRecord* r : b->children) {
        r->body = nullptr;
        impl_->AttachStandalone(*r, nullptr);
        released.push_back(r->collider);
    }
    for (ColliderRecord* r : b->riders) {
        impl_->DetachStandalone(*r);
        impl_->AttachStandalone(*r, nullptr);
        released.push_back(r->collider);
    }
    auto& list = impl_->bodies;
    impl_->kinematicBodiesDirty = true;
    std::unique_ptr<BodyRecord> owned = std::move(list[b->index]);
    if (b->index + 1 != list.size()) {
        list[b->index] = std::move(list.back());
        list[b->index]->index = b->index;
    }
    list.pop_back();
    body.record_ = nullptr;
    body.world_ = nullptr;
    for (Collider* c : released) impl_->contacts.EndPairsOf(*c);
}

}  // namespace engine
