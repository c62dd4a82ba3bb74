#pragma once
// Free lists of power-of-two size classes over one reserve: a class carves its first blocks from the
// reserve and afterwards reuses what was given back, so a steady flow of short-lived blocks of a few
// sizes stops reaching the system allocator. The pool only hands out and takes back blocks of the
// reserve; what to do when a request is too big or the reserve is used up is the owner's choice.
// Not thread-safe: an owner shared between threads locks around it.

#include <cstddef>

namespace engine {

class SizeClassPool {
public:
    // Classes of `smallest` bytes (a power of two), doubling `classes` times.
    SizeClassPool(std::size_t smallest, int classes);
    SizeClassPool(const SizeClassPool&) = delete;
    SizeClassPool& operator=(const SizeClassPool&) = delete;

    // The memory blocks are carved from; the pool does not own it.
    void SetReserve(void* begin, std::size_t bytes);

    // The class that holds `bytes`, or Classes() when none does.
    int ClassOf(std::size_t bytes) const;
    std::size_t ClassBytes(int sizeClass) const { return smallest_ << sizeClass; }
    int Classes() const { return classes_; }

    // A block of the class, or null when the class has none free and the reserve has no room left.
    void* Take(int sizeClass);
    void Give(void* block, int sizeClass);
    bool Owns(const void* block) const;

    std::size_t ReservedBytes() const { return static_cast<std::size_t>(end_ - begin_); }
    std::size_t CarvedBytes() const { return static_cast<std::size_t>(next_ - begin_); }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static constexpr int MAX_CLASSES = 32;

    std::size_t smallest_;
    int classes_;
    unsigned char* begin_ = nullptr;
    unsigned char* end_ = nullptr;
    unsigned char* next_ = nullptr;  // the reserve not yet carved
    FreeBlock* free_[MAX_CLASSES] = {};
};

}  // namespace engine
