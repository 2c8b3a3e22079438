#pragma once
#include <cstddef>
#include <memory>
#include <new>

namespace rt {

#if defined(__SANITIZE_ADDRESS__)
#define PEMMY_POOLS_BLOCKS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PEMMY_POOLS_BLOCKS 0
#endif
#endif
#ifndef PEMMY_POOLS_BLOCKS
#define PEMMY_POOLS_BLOCKS 1
#endif

// Blocks of one size, taken back into a list and handed out again. Timelines make and drop the
// parts of a figure every few frames; the general allocator spent a fifth of such a frame on them.
// Each thread keeps its own lists, and a block given back stays for the next object of its size.
// Under the address checker every block comes from the general allocator, so that it still sees
// a use after free.
template <std::size_t Size>
class BlockPool {
public:
    static void* take() {
        Free*& head = list();
        if (!head) refill(head);
        Free* block = head;
        head = block->next;
        return block;
    }
    static void give(void* p) {
        Free*& head = list();
        auto* block = static_cast<Free*>(p);
        block->next = head;
        head = block;
    }

private:
    struct Free {
        Free* next;
    };
    static constexpr std::size_t kAlign = alignof(std::max_align_t);
    static constexpr std::size_t kBlock = ((Size < sizeof(Free) ? sizeof(Free) : Size) + kAlign - 1) / kAlign * kAlign;
    static constexpr std::size_t kPerChunk = kBlock >= 4096 ? 1 : 4096 / kBlock;
    static Free*& list() {
        thread_local Free* head = nullptr;
        return head;
    }
    static void refill(Free*& head) {
        auto* chunk = static_cast<std::byte*>(::operator new(kBlock * kPerChunk));
        for (std::size_t i = kPerChunk; i-- > 0;) {
            auto* block = reinterpret_cast<Free*>(chunk + i * kBlock);
            block->next = head;
            head = block;
        }
    }
};

// Small arrays (a clip's children and what its placements show), by size class.
class SmallBlocks {
public:
    static constexpr std::size_t kStep = alignof(std::max_align_t);
    static constexpr std::size_t kLargest = 512;
    static void* take(std::size_t bytes);
    static void give(void* p, std::size_t bytes);
};

// Hands single objects out of the pool of their size (what a shared object and its count are
// made in) and small arrays out of theirs; larger arrays go to the general allocator.
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) {}
    T* allocate(std::size_t n) {
        if constexpr (PEMMY_POOLS_BLOCKS && alignof(T) <= alignof(std::max_align_t)) {
            if (n == 1) return static_cast<T*>(BlockPool<sizeof(T)>::take());
            if (n <= SmallBlocks::kLargest / sizeof(T)) return static_cast<T*>(SmallBlocks::take(n * sizeof(T)));
        }
        return std::allocator<T>{}.allocate(n);
    }
    void deallocate(T* p, std::size_t n) {
        if constexpr (PEMMY_POOLS_BLOCKS && alignof(T) <= alignof(std::max_align_t)) {
            if (n == 1) return BlockPool<sizeof(T)>::give(p);
            if (n <= SmallBlocks::kLargest / sizeof(T)) return SmallBlocks::give(p, n * sizeof(T));
        }
        std::allocator<T>{}.deallocate(p, n);
    }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const {
        return true;
    }
};

} // namespace rt
