/*
 * Counts array elements with overflow checks and holds work to a byte limit. A container's growth
 * goes through MemoryCharge::change to the current budget's charge, which tries a recount before
 * it refuses. addEstimate leads to the same recount once the total passes the limit.
 */
#include "framework/core/MemoryBudget.h"

#include <algorithm>

namespace fw {

thread_local MemoryBudget* MemoryBudget::current_ = nullptr;

namespace {
[[noreturn]] void exceeded() { throw OutOfMemoryException(QStringLiteral("Out of memory")); }
} // namespace

std::int64_t checkedCount(const std::int64_t* lastIndexes, int count, std::int64_t maxCount) {
    std::int64_t n = 1;
    bool overflow = false;
    for (int k = 0; k < count; ++k) {
        if (lastIndexes[k] < -1)
            throw OutOfBoundsException(QStringLiteral("Cannot make %1 the last index of an array").arg(lastIndexes[k]));
        std::int64_t size = 0;
        // Overflow stays set once met, even if a later empty dimension makes n 0, while the
        // remaining indexes are still checked. Last indexes {2, 3} give 3 * 4 = 12.
        overflow = __builtin_add_overflow(lastIndexes[k], 1, &size) || __builtin_mul_overflow(n, size, &n) || overflow;
    }
    if (overflow || n > maxCount)
        exceeded();
    return n;
}

std::int64_t checkedCount(std::initializer_list<std::int64_t> lastIndexes, std::int64_t maxCount) {
    return checkedCount(lastIndexes.begin(), int(lastIndexes.size()), maxCount);
}

void MemoryBudget::charge(std::int64_t bytes) {
    if (bytes > limit_ - held_.load(std::memory_order_relaxed) - estimate_) {
        recount(0);
        if (bytes > limit_ - held_.load(std::memory_order_relaxed) - estimate_)
            exceeded();
    }
    held_.fetch_add(bytes, std::memory_order_relaxed);
}

void MemoryBudget::recount(std::int64_t pending) {
    if (measure)
        estimate_ = measure() + pending;
    if (held_.load(std::memory_order_relaxed) + estimate_ > limit_) {
        // Drops the pending bytes again, so a refused text does not count against later requests.
        estimate_ -= pending;
        exceeded();
    }
}

void MemoryCharge::change(std::int64_t bytes) {
    if (bytes <= 0) {
        const std::int64_t back = std::min(-bytes, bytes_);
        if (budget_)
            budget_->refund(back);
        bytes_ -= back;
        return;
    }
    MemoryBudget* now = MemoryBudget::current();
    if (!now)
        return;
    // Charged before the old budget is released: if this throws, budget_ and bytes_ still agree.
    now->charge(bytes);
    if (now != budget_.get()) {
        release();
        budget_ = now->shared_from_this();
    }
    bytes_ += bytes;
}

} // namespace fw
