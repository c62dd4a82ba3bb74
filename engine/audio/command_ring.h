#pragma once
// A fixed-size queue from one producer thread to one consumer thread, without locks or allocation:
// the game thread pushes mixer commands, the audio thread pops them at the start of each block.

#include <array>
#include <atomic>
#include <cstddef>

namespace engine {

template <class T, std::size_t CAPACITY>
class CommandRing {
    static_assert((CAPACITY & (CAPACITY - 1)) == 0, "capacity must be a power of two");

public:
    // False when the ring is full; the command is then not queued.
    bool Push(const T& item) {
        const std::size_t head = head_.load(std::memory_order_relaxed);
        if (head - tail_.load(std::memory_order_acquire) == CAPACITY) return false;
        items_[head & (CAPACITY - 1)] = item;
        head_.store(head + 1, std::memory_order_release);
        return true;
    }

    bool Pop(T& item) {
        const std::size_t tail = tail_.load(std::memory_order_relaxed);
        if (tail == head_.load(std::memory_order_acquire)) return false;
        item = items_[tail & (CAPACITY - 1)];
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }

private:
    std::array<T, CAPACITY> items_{};
    std::atomic<std::size_t> head_{0};
    std::atomic<std::size_t> tail_{0};
};

}  // namespace engine
