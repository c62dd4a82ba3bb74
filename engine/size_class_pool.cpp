/*
 * Serves blocks from one free list per size class, falling back to cutting fresh ones off the
 * front of the reserve. ClassOf picks the class that Take and Give then expect, so SetReserve has
 * to run before the first Take can succeed.
 */
#include "engine/size_class_pool.h"

#include <algorithm>
#include <bit>
#include <new>

namespace engine {

SizeClassPool::SizeClassPool(std::size_t smallest, int classes)
    : smallest_(smallest), classes_(std::min(classes, MAX_CLASSES)) {}

void SizeClassPool::SetReserve(void* begin, std::size_t bytes) {
    begin_ = static_cast<unsigned char*>(begin);
    end_ = begin_ + bytes;
    next_ = begin_;
}

int SizeClassPool::ClassOf(std::size_t bytes) const {
    if (bytes <= smallest_) return 0;
    // With a smallest of 16, 32 bytes give 31 / 16 = 1 and class 1, while 33 give 2, whose bit
    // width is 2, so class 2 (64 bytes).
    return std::min(static_cast<int>(std::bit_width((bytes - 1) / smallest_)), classes_);
}

void* SizeClassPool::Take(int sizeClass) {
    if (FreeBlock* reused = free_[sizeClass]) {
        free_[sizeClass] = reused->next;
        return reused;
    }
    const std::size_t bytes = ClassBytes(sizeClass);
    if (static_cast<std::size_t>(end_ - next_) < bytes) return nullptr;
    void* block = next_;
    next_ += bytes;
    return block;
}

void SizeClassPool::Give(void* block, int sizeClass) {
    // The list link is written into the returned block itself, so its old contents are lost and
    // even the smallest class must have room and alignment for a pointer.
    free_[sizeClass] = ::new (block) FreeBlock{free_[sizeClass]};
}

bool SizeClassPool::Owns(const void* block) const {
    const auto* at = static_cast<const unsigned char*>(block);
    return at >= begin_ && at < end_;
}

}  // namespace engine
