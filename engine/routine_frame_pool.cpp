#include "engine/routine_frame_pool.h"

#include <array>
#include <bit>
#include <memory>
#include <new>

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

struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    std::unique_ptr<std::byte[]> reserve;
    std::size_t carved = 0;
    std::array<FreeBlock*, CLASSES> free{};
    long long systemAllocations = 0;
};

Pool& P() {
    static Pool pool;
    return pool;
}

int ClassOf(std::size_t size) {
    const std::size_t rounded = std::bit_ceil(size < SMALLEST ? SMALLEST : size);
    return std::countr_zero(rounded) - std::countr_zero(SMALLEST);
}

std::size_t BytesOf(int sizeClass) { return SMALLEST << sizeClass; }

void* Carve(Pool& pool, std::size_t bytes) {
    if (!pool.reserve) pool.reserve = std::make_unique<std::byte[]>(RESERVE_BYTES);
    if (pool.carved + bytes > RESERVE_BYTES) {
        ++pool.systemAllocations;
        return ::operator new(bytes);
    }
    void* block = pool.reserve.get() + pool.carved;
    pool.carved += bytes;
    return block;
}

}  // namespace

void* Take(std::size_t size) {
    if (!POOLED || size > LARGEST) return ::operator new(size);
    Pool& pool = P();
    const int c = ClassOf(size);
    if (FreeBlock* block = pool.free[static_cast<std::size_t>(c)]) {
        pool.free[static_cast<std::size_t>(c)] = block->next;
        return block;
    }
    return Carve(pool, BytesOf(c));
}

void Give(void* block, std::size_t size) noexcept {
    if (block == nullptr) return;
    if (!POOLED || size > LARGEST) {
        ::operator delete(block);
        return;
    }
    Pool& pool = P();
    const std::size_t c = static_cast<std::size_t>(ClassOf(size));
    pool.free[c] = ::new (block) FreeBlock{pool.free[c]};
}

Stats Read() {
    const Pool& pool = P();
    return {pool.reserve ? RESERVE_BYTES : 0, pool.carved, pool.systemAllocations};
}

}  // namespace engine::RoutineFramePool
