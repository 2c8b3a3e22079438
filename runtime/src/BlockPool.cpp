#include "runtime/BlockPool.hpp"

#include <new>

namespace rt {

namespace {
struct Free {
    Free* next;
};
constexpr std::size_t kLine = 64;
constexpr std::size_t kLined = 256;
constexpr std::size_t kClasses = BlockPool::kLargest / BlockPool::kStep;
// Position-independent code would ask the C library where each thread's lists are, a call every
// take and give; the pool is linked into the program only, where they are at a fixed offset.
[[gnu::tls_model("local-exec")]] thread_local Free* heads[kClasses] = {};

std::size_t classOf(std::size_t bytes) { return (bytes + BlockPool::kStep - 1) / BlockPool::kStep - 1; }
} // namespace

void* BlockPool::take(std::size_t bytes) {
    const std::size_t c = classOf(bytes);
    Free*& head = heads[c];
    if (!head) {
        // A page's worth at a time. Blocks the size of a display object start on a cache line and
        // take whole lines, so what a press's walk reads of each object is one line, not two.
        std::size_t block = (c + 1) * kStep;
        const bool lined = block >= kLined;
        if (lined) block = (block + kLine - 1) / kLine * kLine;
        const std::size_t count = 4096 / block;
        auto* chunk = static_cast<std::byte*>(lined ? ::operator new(block * count, std::align_val_t{kLine})
                                                    : ::operator new(block * count));
        for (std::size_t i = count; i-- > 0;) {
            auto* b = reinterpret_cast<Free*>(chunk + i * block);
            b->next = head;
            head = b;
        }
    }
    Free* b = head;
    head = b->next;
    return b;
}

void BlockPool::give(void* p, std::size_t bytes) {
    Free*& head = heads[classOf(bytes)];
    auto* b = static_cast<Free*>(p);
    b->next = head;
    head = b;
}

} // namespace rt
