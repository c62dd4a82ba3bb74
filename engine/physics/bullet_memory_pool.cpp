#include "engine/physics/bullet_memory_pool.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

#include "engine/log.h"
#include "engine/size_class_pool.h"

#if defined(__SANITIZE_ADDRESS__)
#define RACER_BULLET_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RACER_BULLET_POOL 0
#endif
#endif
#ifndef RACER_BULLET_POOL
#define RACER_BULLET_POOL 1
#endif

namespace engine {

namespace {

// Harbour's 8-car race and then its 32-car one carve 3.5 MiB of this between them; the rest is room for
// scenes loaded one after another, some bigger, whose blocks come back to the free lists. Untouched, the
// reserve is address space, not memory.
constexpr std::size_t kReserveBytes = std::size_t{48} << 20;
// Size classes: 32 bytes doubling to 512 KiB. Bigger blocks go to the system: a world's own pools of
// manifolds and collision algorithms, taken once when the world is made.
constexpr std::size_t kSmallestClass = 32;
constexpr int kClasses = 15;
// Each block starts with its class, in a header that keeps what follows 16-byte aligned.
constexpr std::size_t kHeader = 16;

struct Pool {
    std::mutex mutex;
    SizeClassPool classes{kSmallestClass, kClasses};
    BulletMemoryPool::Stats stats;
    bool toldFull = false;
};

// Never destroyed: Bullet objects that outlive main's return still give their blocks back.
Pool& ThePool() {
    static Pool* pool = new Pool;
    return *pool;
}

// A block of the class from the reserve, or null (logged the first time the reserve runs out).
unsigned char* TakeFromReserve(Pool& pool, int c) {
    if (c >= pool.classes.Classes()) return nullptr;
    auto* block = static_cast<unsigned char*>(pool.classes.Take(c));
    if (block == nullptr && !pool.toldFull) {
        Log::Warning("Bullet's memory pool is used up ({} MiB): its further blocks come from the system",
                     kReserveBytes >> 20);
        pool.toldFull = true;
    }
    return block;
}

void* Allocate(std::size_t size) {
    Pool& pool = ThePool();
    {
        std::lock_guard lock(pool.mutex);
        ++pool.stats.requests;
        const int c = pool.classes.ClassOf(size + kHeader);
        if (unsigned char* block = TakeFromReserve(pool, c)) {
            *reinterpret_cast<int*>(block) = c;
            return block + kHeader;
        }
        ++pool.stats.systemAllocations;
    }
    return std::malloc(size == 0 ? 1 : size);
}

void Free(void* p) {
    if (p == nullptr) return;
    Pool& pool = ThePool();
    // Outside the reserve: a block from the system, taken before the pool was installed or past it.
    if (!pool.classes.Owns(p)) {
        std::free(p);
        return;
    }
    unsigned char* block = static_cast<unsigned char*>(p) - kHeader;
    const int c = *reinterpret_cast<int*>(block);
    std::lock_guard lock(pool.mutex);
    pool.classes.Give(block, c);
}

}  // namespace

void BulletMemoryPool::Install() {
    if (!Enabled() || Installed()) return;
    Pool& pool = ThePool();
    {
        std::lock_guard lock(pool.mutex);
        pool.classes.SetReserve(::operator new (kReserveBytes, std::align_val_t{16}), kReserveBytes);
        pool.stats.reservedBytes = kReserveBytes;
    }
    btAlignedAllocSetCustom(&Allocate, &Free);
}

bool BulletMemoryPool::Enabled() { return RACER_BULLET_POOL != 0; }

bool BulletMemoryPool::Installed() { return ThePool().classes.ReservedBytes() != 0; }

BulletMemoryPool::Stats BulletMemoryPool::Read() {
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    BulletMemoryPool::Stats stats = pool.stats;
    stats.carvedBytes = pool.classes.CarvedBytes();
    return stats;
}

}  // namespace engine
