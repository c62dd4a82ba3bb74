#pragma once
// Counts heap allocations while a counter is open, so a benchmark can report allocations per step.
// This header replaces the global operator new and delete: include it in exactly one source of a
// program (each benchmark is a single source).

#include <cstdlib>
#include <new>

namespace bench_support {

inline long& AllocationCount() {
    static long count = 0;
    return count;
}
inline int& OpenCounters() {
    static int open = 0;
    return open;
}

// Allocations made while at least one counter is open.
class AllocationCounter {
public:
    AllocationCounter() : start_(AllocationCount()) { ++OpenCounters(); }
    ~AllocationCounter() { --OpenCounters(); }
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;
    long Count() const { return AllocationCount() - start_; }

private:
    long start_;
};

// Out of line, so the compiler never sees a delete expression turn into free() of new's memory.
[[gnu::noinline]] inline void* RawAllocate(std::size_t size) {
    if (OpenCounters() > 0) ++AllocationCount();
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] inline void RawFree(void* p) noexcept { std::free(p); }

}  // namespace bench_support

void* operator new(std::size_t size) { return bench_support::RawAllocate(size); }
void* operator new[](std::size_t size) { return bench_support::RawAllocate(size); }
void operator delete(void* p) noexcept { bench_support::RawFree(p); }
void operator delete[](void* p) noexcept { bench_support::RawFree(p); }
void operator delete(void* p, std::size_t) noexcept { bench_support::RawFree(p); }
void operator delete[](void* p, std::size_t) noexcept { bench_support::RawFree(p); }
