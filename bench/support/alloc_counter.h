#pragma once
// Counts heap allocations in a benchmark where they reach the system: every call into the C allocator
// (malloc, calloc, realloc and the aligned ones). Operator new, the blocks Bullet's memory pool cannot
// serve (and the pool's own reserve), and any library's allocations all end there, so all are seen;
// blocks the pool serves from its reserve are not system allocations and are not counted.
//
// This header DEFINES malloc and its family for the whole program (glibc lets a program replace them;
// these count and hand on to glibc's own), so include it in exactly one source file of a benchmark
// program (bench/<name>.cpp is one file per program). Read AllocCounter::Count() before and after the
// code under test.

#if defined(__SANITIZE_ADDRESS__)
#error "the benchmarks count allocations by replacing malloc, which the address sanitizer keeps for itself"
#endif

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);
}

namespace AllocCounter {

inline std::atomic<long long> allocations{0};

inline long long Count() { return allocations.load(std::memory_order_relaxed); }
inline void Note() { allocations.fetch_add(1, std::memory_order_relaxed); }

}  // namespace AllocCounter

extern "C" {
void* malloc(std::size_t size) noexcept {
    AllocCounter::Note();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    AllocCounter::Note();
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) noexcept {
    if (size > 0) AllocCounter::Note();
    return __libc_realloc(p, size);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
    AllocCounter::Note();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    AllocCounter::Note();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
    AllocCounter::Note();
    void* p = __libc_memalign(alignment, size);
    if (p == nullptr) return ENOMEM;
    *out = p;
    return 0;
}
void free(void* p) noexcept { __libc_free(p); }
}
