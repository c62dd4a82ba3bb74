#pragma once
// Counts heap allocations in a benchmark: every global operator new, and every allocation Bullet makes
// through its aligned allocator (which would otherwise go straight to malloc, unseen).
//
// This header REPLACES the global operator new and delete, so include it in exactly one source file of
// a benchmark program (bench/<name>.cpp is one file per program). Read AllocCounter::Count() before and
// after the code under test.
//
// The replacements stay out of line, as the library's own are: inlined into a call site, GCC would
// pair the malloc inside new with the free inside delete and (wrongly) call them mismatched.

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace AllocCounter {

inline std::atomic<long long> allocations{0};

inline long long Count() { return allocations.load(std::memory_order_relaxed); }

inline void* CountedMalloc(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}

// Bullet's default aligned allocator takes its memory from this hook, so every btAlignedAlloc is seen.
inline void* BulletAlloc(std::size_t size) { return CountedMalloc(size); }
inline void BulletFree(void* p) { std::free(p); }

// Installed before main, so Bullet never hands out memory from the plain allocator.
inline const bool installed = [] {
    btAlignedAllocSetCustom(&BulletAlloc, &BulletFree);
    return true;
}();

}  // namespace AllocCounter

[[gnu::noinline]] void* operator new(std::size_t size) {
    if (void* p = AllocCounter::CountedMalloc(size)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
    if (void* p = AllocCounter::CountedMalloc(size)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return AllocCounter::CountedMalloc(size);
}
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return AllocCounter::CountedMalloc(size);
}
[[gnu::noinline]] void* operator new(std::size_t size, std::align_val_t align) {
    AllocCounter::allocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size, std::align_val_t align) {
    return operator new(size, align);
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
