#include "engine/routine_frame_pool.h"

#include <bit>
#include <memory>
#include <new>

#include "engine/size_class_pool.h"

namespace engine::RoutineFramePool {

namespace {

// Under the address sanitizer every frame is its own system block, so a routine frame used after its
// end is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool POOLED = false;
#else
constexpr bool POOLED = true;
#endif

constexpr std::size_t SMALLEST = 64;
constexpr std::size_t LARGEST = 4096;
constexpr int CLASSES = std::countr_zero(LARGEST) - std::countr_zero(SMALLEST) + 1;
// Room for several dozen routines of each usual size at once; a race runs far fewer.
constexpr std::size_t RESERVE_BYTES = 512 * 1024;

struct Pool {
    std::unique_ptr<std::byte[]> reserve;
    SizeClassPool classes{SMALLEST, CLASSES};
    long long systemAllocations = 0;
};

// Never destroyed: the scenes are unloaded at exit after statics made later than them are gone, and
// the routines they stop then give their frames back here.
Pool& P() {
    static Pool& pool = *new Pool;
    return pool;
}

}  // namespace

void* Take(std::size_t size) {
    if (!POOLED || size > LARGEST) return ::operator new(size);
    Pool& pool = P();
    if (!pool.reserve) {
        pool.reserve = std::make_unique<std::byte[]>(RESERVE_BYTES);
        pool.classes.SetReserve(pool.reserve.get(), RESERVE_BYTES);
    }
    const int c = pool.classes.ClassOf(size);
    if (void* block = pool.classes.Take(c)) return block;
    ++pool.systemAllocations;
    return ::operator new(pool.classes.ClassBytes(c));
}

void Give(void* block, std::size_t size) noexcept {
    if (block == nullptr) return;
    if (!POOLED || size > LARGEST) {
        ::operator delete(block);
        return;
    }
    // A block the reserve could not give is kept too: it has its class's size.
    Pool& pool = P();
    pool.classes.Give(block, pool.classes.ClassOf(size));
}

Stats Read() {
    const Pool& pool = P();
    return {pool.classes.ReservedBytes(), pool.classes.CarvedBytes(), pool.systemAllocations};
}

}  // namespace engine::RoutineFramePool
