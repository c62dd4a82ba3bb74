#include "engine/physics/bullet_memory_pool.h"

#include <LinearMath/btAlignedAllocator.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

#include "engine/log.h"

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

struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    std::mutex mutex;
    unsigned char* begin = nullptr;
    unsigned char* end = nullptr;
    unsigned char* next = nullptr;  // the reserve not yet carved
    FreeBlock* freeLists[kClasses] = {};
    BulletMemoryPool::Stats stats;
    bool toldFull = false;
};

// Never destroyed: Bullet objects that outlive main's return still give their blocks back.
Pool& ThePool() {
    static Pool* pool = new Pool;
    return *pool;
}

std::size_t ClassBytes(int c) { return kSmallestClass << c; }

int ClassOf(std::size_t bytes) {
    if (bytes <= kSmallestClass) return 0;
    return static_cast<int>(std::bit_width((bytes - 1) / kSmallestClass));
}

unsigned char* Carve(Pool& pool, int c) {
    const std::size_t bytes = ClassBytes(c);
    if (static_cast<std::size_t>(pool.end - pool.next) < bytes) {
        if (!pool.toldFull)
            Log::Warning("Bullet's memory pool is used up ({} MiB): its further blocks come from the system",
                         kReserveBytes >> 20);
        pool.toldFull = true;
        return nullptr;
    }
    unsigned char* block = pool.next;
    pool.next += bytes;
    pool.stats.carvedBytes += bytes;
    return block;
}

void* Allocate(std::size_t size) {
    Pool& pool = ThePool();
    const int c = ClassOf(size + kHeader);
    {
        std::lock_guard lock(pool.mutex);
        ++pool.stats.requests;
        if (c < kClasses) {
            unsigned char* block = nullptr;
            if (FreeBlock* reused = pool.freeLists[c]) {
                pool.freeLists[c] = reused->next;
                block = reinterpret_cast<unsigned char*>(reused);
            } else {
                block = Carve(pool, c);
            }
            if (block != nullptr) {
                *reinterpret_cast<int*>(block) = c;
                return block + kHeader;
            }
        }
        ++pool.stats.systemAllocations;
    }
    return std::malloc(size == 0 ? 1 : size);
}

void Free(void* p) {
    if (p == nullptr) return;
    Pool& pool = ThePool();
    auto* at = static_cast<unsigned char*>(p);
    // Outside the reserve: a block from the system, taken before the pool was installed or past it.
    if (at < pool.begin || at >= pool.end) {
        std::free(p);
        return;
    }
    unsigned char* block = at - kHeader;
    const int c = *reinterpret_cast<int*>(block);
    std::lock_guard lock(pool.mutex);
    auto* freed = reinterpret_cast<FreeBlock*>(block);
    freed->next = pool.freeLists[c];
    pool.freeLists[c] = freed;
}

}  // namespace

void BulletMemoryPool::Install() {
    if (!Enabled() || Installed()) return;
    Pool& pool = ThePool();
    {
        std::lock_guard lock(pool.mutex);
        pool.begin = static_cast<unsigned char*>(::operator new (kReserveBytes, std::align_val_t{16}));
        pool.end = pool.begin + kReserveBytes;
        pool.next = pool.begin;
        pool.stats.reservedBytes = kReserveBytes;
    }
    btAlignedAllocSetCustom(&Allocate, &Free);
}

bool BulletMemoryPool::Enabled() { return RACER_BULLET_POOL != 0; }

bool BulletMemoryPool::Installed() { return ThePool().begin != nullptr; }

BulletMemoryPool::Stats BulletMemoryPool::Read() {
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    return pool.stats;
}

}  // namespace engine
