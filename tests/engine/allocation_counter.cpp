#include "allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {

thread_local long allocations = 0;
thread_local int openCounters = 0;

void* Allocate(std::size_t size) {
    if (openCounters > 0) ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace test_support {

AllocationCounter::AllocationCounter() : start_(allocations) { ++openCounters; }
AllocationCounter::~AllocationCounter() { --openCounters; }
long AllocationCounter::Count() const { return allocations - start_; }

}  // namespace test_support
