#include "framework/core/ObjectRoom.h"

#include <atomic>
#include <cstdlib>
#include <limits>

#include <malloc.h>
#include <sys/mman.h>

#include <QCoreApplication>

#include "framework/core/Timer.h"

namespace fw {

// The block's head, at its start; the objects follow it.
struct ObjectRoom::Block {
    // The room's own hold and one for every object made in the block.
    std::atomic<std::size_t> holds{1};
    char* next = nullptr;
    char* end = nullptr;
};

void ObjectRoom::reserve(std::size_t bytes) {
    if (fits(bytes) || bytes < kLeastBlock)
        return;
    const std::size_t head = rounded(sizeof(Block));
    if (bytes > std::numeric_limits<std::size_t>::max() - head - kLargePage)
        return;
    const std::size_t size = (head + bytes + kLargePage - 1) / kLargePage * kLargePage;
    void* memory = std::aligned_alloc(kLargePage, size);
    if (!memory)
        return;
#ifdef MADV_HUGEPAGE
    // Only advice: where the system has no large pages to give, the block
    // is paid for a page at a time, as the heap would be.
    madvise(memory, size, MADV_HUGEPAGE);
#endif
    if (block_)
        give(block_);
    block_ = new (memory) Block;
    block_->next = static_cast<char*>(memory) + head;
    block_->end = static_cast<char*>(memory) + size;
}

ObjectRoom::~ObjectRoom() {
    if (block_)
        give(block_);
}

bool ObjectRoom::fits(std::size_t bytes) const {
    return block_ && std::size_t(block_->end - block_->next) >= bytes;
}

bool ObjectRoom::holds(const void* p) const {
    const char* c = static_cast<const char*>(p);
    return block_ && c >= reinterpret_cast<const char*>(block_) && c < block_->end;
}

void* ObjectRoom::take(Block* block, std::size_t bytes) {
    void* p = block->next;
    block->next += bytes;
    block->holds.fetch_add(1, std::memory_order_relaxed);
    return p;
}

void ObjectRoom::give(Block* block) {
    if (block->holds.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    block->~Block();
    std::free(block);
}

void giveBackFreedMemory() { ::malloc_trim(0); }

void giveBackFreedMemorySoon() {
    static bool asked = false;
    if (asked || !QCoreApplication::instance())
        return;
    asked = true;
    // A later that memory could not make leaves the next asking free to try
    // again, or freed memory would never be given back in this process.
    try {
        callLater(0, [] {
            asked = false;
            giveBackFreedMemory();
        });
    } catch (...) {
        asked = false;
        throw;
    }
}

} // namespace fw
