#pragma once
// Memory for routines' coroutine frames. A race starts short routines all the time (a second without
// throttle after each rear-end hit, blinking texts, the brake prompt), and a coroutine frame is a heap
// block: taken from the system each time, a race would allocate in its steps. Frames here come from one
// reserve taken with the first routine, in power-of-two classes of 64 to 4096 bytes; a finished
// routine's block goes back on its class's list for the next routine of that size. Bigger frames, and
// any once the reserve is used up, come from the system (and are kept on the lists when freed).
//
// Main thread only, as routines are.

#include <cstddef>

namespace engine::RoutineFramePool {

void* Take(std::size_t size);
void Give(void* block, std::size_t size) noexcept;

struct Stats {
    std::size_t reservedBytes = 0, carvedBytes = 0;
    long long systemAllocations = 0;  // blocks the reserve could not give
};
Stats Read();

}  // namespace engine::RoutineFramePool
