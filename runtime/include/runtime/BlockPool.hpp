#pragma once
#include "runtime/AddressCheck.hpp"

#include <cstddef>
#include <memory>

namespace rt {

#define PEMMY_POOLS_BLOCKS (!PEMMY_ADDRESS_CHECK)

// Small blocks by size class, taken back into a list and handed out again. Timelines make and drop
// the parts of a figure every few frames; the general allocator spent a fifth of such a frame on
// them. Each thread keeps its own lists, and a block given back stays for the next one of its class.
// Under the address checker every block comes from the general allocator, so that it still sees a
// use after free.
class BlockPool {
public:
    static constexpr std::size_t kStep = alignof(std::max_align_t);
    static constexpr std::size_t kLargest = 1024;
    static void* take(std::size_t bytes);
    static void give(void* p, std::size_t bytes);
};

// Hands what fits a block (a display object with its shared count, a clip's small arrays) out of
// the pool, and the rest to the general allocator.
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) {}
    T* allocate(std::size_t n) {
        if (pooled(n)) return static_cast<T*>(BlockPool::take(n * sizeof(T)));
        return std::allocator<T>{}.allocate(n);
    }
    void deallocate(T* p, std::size_t n) {
        if (pooled(n))
            BlockPool::give(p, n * sizeof(T));
        else
            std::allocator<T>{}.deallocate(p, n);
    }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const {
        return true;
    }

private:
    static constexpr bool pooled(std::size_t n) {
        return PEMMY_POOLS_BLOCKS && alignof(T) <= alignof(std::max_align_t) && n <= BlockPool::kLargest / sizeof(T);
    }
};

} // namespace rt
