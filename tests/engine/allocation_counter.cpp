#include "allocation_counter.h"

#include <cstdlib>
#include <new>

// Address sanitizer brings its own operator new; replacing it as well mixes the two up, so under the
// sanitizer nothing is counted and the tests that need counting skip.
#if defined(__SANITIZE_ADDRESS__)
#define RACER_COUNT_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RACER_COUNT_ALLOCATIONS 0
#endif
#endif
#ifndef RACER_COUNT_ALLOCATIONS
#define RACER_COUNT_ALLOCATIONS 1
#endif

namespace {

thread_local long allocations = 0;
thread_local int openCounters = 0;

}  // namespace

#if RACER_COUNT_ALLOCATIONS
static void* Allocate(std::size_t size) {
    if (openCounters > 0) ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace test_support {

AllocationCounter::AllocationCounter() : start_(allocations) { ++openCounters; }
AllocationCounter::~AllocationCounter() { --openCounters; }
bool AllocationCounter::Available() { return RACER_COUNT_ALLOCATIONS != 0; }
long AllocationCounter::Count() const { return allocations - start_; }

}  // namespace test_support
