/*
 * Turns the contact points in Bullet's manifolds into enter, stay and exit calls on components.
 * Collect gathers the points, groups them by collider pair into current_ and merges that list with
 * previous_ to queue events, calling no handler yet. Dispatch delivers the queue and makes
 * current_ the next previous_, so the two must alternate, Collect first. EndPairsOf may cut in
 * between them or from inside a handler: it clears a pair's live flag, which both the queue and
 * the next merge respect.
 */
#include "engine/physics/contact_tracker.h"

#include <algorithm>
#include <tuple>

#include "engine/component.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene_object.h"

namespace engine::physics_detail {

namespace {

// A manifold point counts as touching up to this gap (m): Bullet keeps points a little apart so that
// resting contacts do not flicker, and a car on the ground sits within it.
constexpr float kTouchDistance = 0.01f;
// Buffers sized for a full grid of cars on a track; they grow (once) if a scene needs more.
constexpr std::size_t kReservedPairs = 256;
constexpr std::size_t kReservedContacts = 1024;

// Finds which collider a contact point belongs to. A body's shape may have several children: of
// three, index 2 picks the third, while an index out of range, such as -1, falls back to the
// first. Null means a body without children.
ColliderRecord* ColliderOf(const ObjectTag& tag, int childIndex) {
    if (tag.kind != ObjectKind::Body) return tag.collider;
    const auto& children = tag.body->children;
    if (children.empty()) return nullptr;
    if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < children.size())
        return children[childIndex];
    return children.front();
}

RigidBody* BodyOf(const ColliderRecord& record) {
    return record.body != nullptr ? record.body->body : nullptr;
}

// Velocity at the point before the solver ran, so a crash reports the speed it hit with.
Vector3 VelocityAt(const ObjectTag& tag, const btCollisionObject* object, const btVector3& point) {
    // Whatever is not a body counts as standing still, even if game code moves it.
    if (tag.kind != ObjectKind::Body) return Vector3::Zero();
    const btRigidBody* rigid = btRigidBody::upcast(object);
    const BodyRecord& body = *tag.body;
    return FromBt(body.velocityBefore +
                  body.angularVelocityBefore.cross(point - rigid->getCenterOfMassPosition()));
}

// Orders by idA, then idB, so (2, 9) comes before (3, 1). It must match the sort in Collect, or
// the merge would miss pairs.
template <class T>
bool KeyLess(const T& x, std::uint32_t idA, std::uint32_t idB) {
    return std::tie(x.idA, x.idB) < std::tie(idA, idB);
}

// `kind` is an EventKind as a number: 0 enter, 1 stay, otherwise exit. Triggers have no stay call,
// so kind 1 passes silently for them.
void CallObject(SceneObject& object, bool trigger, int kind, const Collision& collision) {
    const auto& components = object.Components();
    // Index loop: a handler may add components to this object.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        // Checked right before each call, so a component switched off by an earlier handler is
        // skipped.
        if (!c->IsActiveAndEnabled()) continue;
        if (trigger) {
            if (kind == 0)
                c->OnTriggerEnter(*collision.collider);
            else if (kind == 2)
                c->OnTriggerExit(*collision.collider);
        } else if (kind == 0) {
            c->OnContactEnter(collision);
        } else if (kind == 1) {
            c->OnContactStay(collision);
        } else {
            c->OnContactExit(collision);
        }
    }
}

}  // namespace

ContactTracker::ContactTracker() {
    touches_.reserve(kReservedContacts);
    previous_.reserve(kReservedPairs);
    current_.reserve(kReservedPairs);
    contactsA_.reserve(kReservedContacts);
    contactsB_.reserve(kReservedContacts);
    // At worst no pair carries over, and every old pair exits while every new one enters: 256 +
    // 256 events.
    events_.reserve(kReservedPairs * 2);
}

void ContactTracker::Collect(btCollisionDispatcher& dispatcher) {
    touches_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int points = manifold->getNumContacts();
        // Bullet can keep a manifold for objects that are merely close, so one without points is
        // no touch.
        if (points == 0) continue;
        const btCollisionObject* object0 = manifold->getBody0();
        const btCollisionObject* object1 = manifold->getBody1();
        const auto* tag0 = static_cast<const ObjectTag*>(object0->getUserPointer());
        const auto* tag1 = static_cast<const ObjectTag*>(object1->getUserPointer());
        if (tag0 == nullptr || tag1 == nullptr) continue;
        const bool trigger = tag0->trigger || tag1->trigger;
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            if (point.getDistance() > kTouchDistance) continue;
            // Looked up per point, as points of one manifold can lie on different children and
            // then belong to different pairs.
            ColliderRecord* r0 = ColliderOf(*tag0, point.m_index0);
            ColliderRecord* r1 = ColliderOf(*tag1, point.m_index1);
            if (r0 == nullptr || r1 == nullptr || r0 == r1) continue;
            const btVector3& where = point.getPositionWorldOnB();
            Touch t{r0->id,
                    r1->id,
                    r0->collider,
                    r1->collider,
                    BodyOf(*r0),
                    BodyOf(*r1),
                    trigger,
                    FromBt(where),
                    FromBt(point.m_normalWorldOnB),
                    point.getDistance(),
                    VelocityAt(*tag1, object1, where) - VelocityAt(*tag0, object0, where)};
            // The smaller id goes first, so a pair has the same key whichever way round Bullet
            // lists it. Swapping the sides also flips what is directed: ids 7 and 3 with normal
            // (0, 1, 0) become 3 and 7 with (0, -1, 0).
            if (t.idA > t.idB) {
                std::swap(t.idA, t.idB);
                std::swap(t.a, t.b);
                std::swap(t.bodyA, t.bodyB);
                t.normal = -t.normal;
                t.relativeVelocity = -t.relativeVelocity;
            }
            touches_.push_back(t);
        }
    }
    std::sort(touches_.begin(), touches_.end(),
              [](const Touch& x, const Touch& y) { return std::tie(x.idA, x.idB) < std::tie(y.idA, y.idB); });

    current_.clear();
    contactsA_.clear();
    contactsB_.clear();
    // The inner loop moves `i` past all points of the pair, so there is no step here.
    for (std::size_t i = 0; i < touches_.size();) {
        const Touch& first = touches_[i];
        Pair pair;
        pair.idA = first.idA;
        pair.idB = first.idB;
        pair.a = first.a;
        pair.b = first.b;
        pair.bodyA = first.bodyA;
        pair.bodyB = first.bodyB;
        pair.trigger = first.trigger;
        pair.relativeVelocity = first.relativeVelocity;
        // An offset rather than a pointer, as the buffers may still grow. Both are filled in step,
        // so one range serves either side.
        pair.firstContact = static_cast<std::uint32_t>(contactsA_.size());
        for (; i < touches_.size() && touches_[i].idA == pair.idA && touches_[i].idB == pair.idB; ++i) {
            const Touch& t = touches_[i];
            // Trigger calls carry no points, but the loop must still step over them.
            if (pair.trigger) continue;
            contactsA_.push_back({t.point, t.normal, t.separation, t.a, t.b});
            contactsB_.push_back({t.point, -t.normal, t.separation, t.b, t.a});
        }
        pair.contactCount = static_cast<std::uint32_t>(contactsA_.size()) - pair.firstContact;
        current_.push_back(pair);
    }

    // Merge against the last step: both lists are sorted by (idA, idB).
    events_.clear();
    // For example, previous (1,2), (1,5), (3,4) against current (1,5), (2,6) gives exit, stay,
    // enter, exit, in key order.
    std::size_t j = 0;
    for (std::size_t i = 0; i < current_.size(); ++i) {
        Pair& now = current_[i];
        // Pairs no longer live were already ended by ExitPair, so they pass without a second exit.
        for (; j < previous_.size() && KeyLess(previous_[j], now.idA, now.idB); ++j)
            if (previous_[j].live) events_.push_back({EventKind::Exit, true, static_cast<std::uint32_t>(j)});
        if (j < previous_.size() && previous_[j].idA == now.idA && previous_[j].idB == now.idB &&
            previous_[j].live) {
            previous_[j].live = false;  // carried over: no exit
            // Keeps track of which sides had their enter, so the final exit reaches just those.
            now.entered = previous_[j].entered;
            events_.push_back({EventKind::Stay, false, static_cast<std::uint32_t>(i)});
            ++j;
        } else {
            // Also taken when the old pair has the same key but was ended early: the touch starts
            // afresh.
            events_.push_back({EventKind::Enter, false, static_cast<std::uint32_t>(i)});
        }
    }
    for (; j < previous_.size(); ++j)
        if (previous_[j].live) events_.push_back({EventKind::Exit, true, static_cast<std::uint32_t>(j)});
}

void ContactTracker::Dispatch() {
    for (const Event& event : events_) {
        Pair& pair = event.fromPrevious ? previous_[event.pair] : current_[event.pair];
        // An earlier handler in this loop may have ended the pair.
        if (!pair.live) continue;
        switch (event.kind) {
            case EventKind::Enter:
                Deliver(EventKind::Enter, pair, true);
                break;
            case EventKind::Stay:
                Deliver(EventKind::Stay, pair, true);
                break;
            case EventKind::Exit:
                // Cleared before the calls, so a handler that switches the collider off can't set
                // off a second exit.
                pair.live = false;
                // No contacts: the pair's range refers to buffers that Collect has since refilled.
                Deliver(EventKind::Exit, pair, false);
                break;
        }
    }
    events_.clear();
    std::swap(previous_, current_);
    current_.clear();
}

// Searches both lists because current_ is filled between Collect and the end of Dispatch. A
// carried-over pair is live only in current_, so it exits once. Only flags change here, so
// Dispatch's indices stay valid.
void ContactTracker::EndPairsOf(const Collider& collider) {
    for (auto* list : {&previous_, &current_})
        for (Pair& pair : *list)
            if (pair.live && (pair.a == &collider || pair.b == &collider)) ExitPair(pair);
}

void ContactTracker::ExitPair(Pair& pair) {
    pair.live = false;
    // A new pair that ends before anyone heard its enter goes silently.
    if (pair.entered) Deliver(EventKind::Exit, pair, false);
}

void ContactTracker::Deliver(EventKind kind, Pair& pair, bool withContacts) {
    const int k = static_cast<int>(kind);
    for (int side = 0; side < 2; ++side) {
        // A handler may end the pair half-way (switching a collider off): the side not yet told of the
        // enter then hears of neither, and an exit goes only to the sides that had their enter.
        const auto bit = static_cast<std::uint8_t>(1 << side);
        if (kind == EventKind::Exit) {
            // With `entered` at 1, only side a hears the exit; at 3, both do.
            if ((pair.entered & bit) == 0) continue;
        } else {
            if (!pair.live) return;
            // Set before the handlers run, so one that ends the pair from its own enter still gets
            // the exit.
            if (kind == EventKind::Enter) pair.entered |= bit;
        }
        const bool isA = side == 0;
        Collider* self = isA ? pair.a : pair.b;
        Collider* other = isA ? pair.b : pair.a;
        RigidBody* selfBody = isA ? pair.bodyA : pair.bodyB;
        Collision collision;
        collision.collider = other;
        collision.rigidBody = isA ? pair.bodyB : pair.bodyA;
        collision.object = collision.rigidBody != nullptr ? &collision.rigidBody->Object() : &other->Object();
        collision.thisCollider = self;
        // Stored as b relative to a, which is what a should see; b gets the opposite.
        collision.relativeVelocity = isA ? pair.relativeVelocity : -pair.relativeVelocity;
        if (withContacts && pair.contactCount > 0) {
            const auto& buffer = isA ? contactsA_ : contactsB_;
            collision.contacts =
                std::span<const ContactPoint>(buffer.data() + pair.firstContact, pair.contactCount);
        }
        SceneObject& own = self->Object();
        CallObject(own, pair.trigger, k, collision);
        // Lets components on the body's root hear of touches on its child colliders, without
        // calling the same object twice.
        if (selfBody != nullptr && &selfBody->Object() != &own)
            CallObject(selfBody->Object(), pair.trigger, k, collision);
    }
}

}  // namespace engine::physics_detail
