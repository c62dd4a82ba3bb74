#pragma once
// Counts heap allocations made by this thread while a scope is open, so tests can hold per-frame
// code to allocating nothing. The counting operator new lives in allocation_counter.cpp.

namespace test_support {

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;
    long Count() const;
    // False in sanitizer builds, where allocations are not counted.
    static bool Available();

private:
    long start_;
};

}  // namespace test_support
