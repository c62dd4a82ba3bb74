#pragma once
// Bullet's heap, served from one block reserved up front. Bullet allocates whenever two objects start
// to touch (the pair's collision algorithm, its list of child algorithms and its tree stack, a contact
// manifold) and frees when they part, and in a race that is all the time: a car's bounds reach a new
// piece of wall or road every few metres, and cars meet each other in the pack. Those requests are
// served from free lists of power-of-two size classes, carved from the reserve as a class first needs
// a block and refilled by what Bullet gives back, so none of them reaches the system allocator.
//
// Bullet's allocator hooks are global, so there is one pool for the process, installed by the first
// physics world; the reserve is virtual memory until blocks are carved from it. A request bigger than
// the largest class, or one that finds the reserve used up, goes to the system allocator and is
// counted (the first time the reserve runs out is logged). Under the address sanitizer the pool
// stays out, so the sanitizer keeps watching Bullet's memory.

#include <cstddef>

namespace engine {

class BulletMemoryPool {
public:
    struct Stats {
        long long requests = 0;           // blocks Bullet asked for
        long long systemAllocations = 0;  // of those, the ones the system allocator had to serve
        std::size_t reservedBytes = 0;
        std::size_t carvedBytes = 0;  // of the reserve, handed to size classes so far
    };

    BulletMemoryPool() = delete;

    // Makes the pool Bullet's allocator; later calls do nothing. Blocks Bullet took from the system
    // before go back to it.
    static void Install();
    static bool Installed();
    // False in sanitizer builds, where Install leaves Bullet on the system allocator.
    static bool Enabled();
    static Stats Read();
};

}  // namespace engine
