#pragma once
// Turns Bullet's contact manifolds into enter / stay / exit calls. After each step it collects the
// touching collider pairs (sorted by collider id, so the calls come in the same order on every run),
// merges them against the last step's pairs and calls the components of both objects. Every buffer is
// reused from step to step, so a steady race allocates nothing here.

#include <cstdint>
#include <vector>

#include "engine/physics/collision.h"
#include "engine/physics/physics_internal.h"

namespace engine::physics_detail {

class ContactTracker {
public:
    ContactTracker();

    // Reads this step's manifolds; then calls the handlers.
    void Collect(btCollisionDispatcher& dispatcher);
    void Dispatch();
    // A collider leaves the world: both objects get the exits of its pairs now, while it still exists.
    void EndPairsOf(const Collider& collider);

private:
    struct Pair {
        std::uint32_t idA = 0, idB = 0;
        Collider* a = nullptr;
        Collider* b = nullptr;
        RigidBody* bodyA = nullptr;
        RigidBody* bodyB = nullptr;
        bool trigger = false;
        bool live = true;          // false once its exit has been delivered (or it was dropped)
        std::uint8_t entered = 0;  // sides (1 = A, 2 = B) whose enter has been delivered
        std::uint32_t firstContact = 0, contactCount = 0;
        Vector3 relativeVelocity;  // of B relative to A
    };
    struct Touch {
        std::uint32_t idA, idB;
        Collider* a;
        Collider* b;
        RigidBody* bodyA;
        RigidBody* bodyB;
        bool trigger;
        Vector3 point;
        Vector3 normal;  // from B towards A
        float separation;
        Vector3 relativeVelocity;
    };
    enum class EventKind : std::uint8_t { Enter, Stay, Exit };
    struct Event {
        EventKind kind;
        bool fromPrevious;
        std::uint32_t pair;
    };

    void Deliver(EventKind kind, Pair& pair, bool withContacts);
    void ExitPair(Pair& pair);

    std::vector<Touch> touches_;
    std::vector<Pair> previous_;
    std::vector<Pair> current_;
    std::vector<ContactPoint> contactsA_;  // as seen from A
    std::vector<ContactPoint> contactsB_;  // as seen from B
    std::vector<Event> events_;
};

}  // namespace engine::physics_detail
