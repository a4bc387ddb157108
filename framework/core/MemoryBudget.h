#pragma once
// A limit on the memory one piece of work (a script's run) may hold, and the
// element counts that arrays may be given.
//
// Containers charge what they hold to the budget that is current on their
// thread when they grow, before they allocate, so a request beyond the limit
// raises OutOfMemoryException and changes nothing. A container keeps its
// charge in a MemoryCharge, which gives it back when the container shrinks or
// goes. Memory that is cheaper to estimate than to follow (texts, which are
// shared between their copies) is added as it is made and recounted exactly
// by the budget's `measure` function when the estimate says the limit is
// reached.
//
//   auto budget = std::make_shared<fw::MemoryBudget>(64 << 20);
//   fw::MemoryBudget::Scope scope(budget);   // current on this thread until the scope ends
//   dictionary->setValue(key, hugeText);     // OutOfMemoryException beyond 64 MB
#include <atomic>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>

#include <QtGlobal>

#include "framework/core/Exceptions.h"

namespace fw {

FW_DECLARE_EXCEPTION(OutOfMemoryException, RuntimeException)

// The number of elements of an array whose dimensions have these last
// indexes (each −1 for an empty dimension, or more). OutOfBoundsException
// for an index below −1; OutOfMemoryException when the count overflows or
// exceeds `maxCount`.
std::int64_t checkedCount(std::initializer_list<std::int64_t> lastIndexes, std::int64_t maxCount);
// The same for `count` dimensions given as an array.
std::int64_t checkedCount(const std::int64_t* lastIndexes, int count, std::int64_t maxCount);
// The most elements of type T whose bytes an index can still count.
template <class T>
constexpr std::int64_t maxElements() {
    return std::numeric_limits<std::ptrdiff_t>::max() / std::int64_t(sizeof(T));
}

class MemoryBudget : public std::enable_shared_from_this<MemoryBudget> {
public:
    explicit MemoryBudget(std::int64_t limit) : limit_(limit) {}
    MemoryBudget(const MemoryBudget&) = delete;
    MemoryBudget& operator=(const MemoryBudget&) = delete;

    std::int64_t limit() const { return limit_; }
    // What containers hold now, plus the estimate of texts.
    std::int64_t used() const { return held_.load(std::memory_order_relaxed) + estimate_; }

    // Reserves bytes for a container; OutOfMemoryException (nothing reserved)
    // when they do not fit.
    void charge(std::int64_t bytes);
    void refund(std::int64_t bytes) { held_.fetch_sub(bytes, std::memory_order_relaxed); }
    // Adds to the estimate of memory made as texts. When the total passes the
    // limit the estimate is recounted with `measure` (plus these bytes, which
    // nothing may hold yet); OutOfMemoryException when it still does not fit.
    void addEstimate(std::int64_t bytes) {
        estimate_ += bytes;
        if (held_.load(std::memory_order_relaxed) + estimate_ > limit_)
            recount(bytes);
    }
    // Counts the bytes of texts that are really held; set by the owner of the
    // work while it runs (without one the estimate only grows).
    std::function<std::int64_t()> measure;

    // The budget current on this thread, or null.
    static MemoryBudget* current() { return current_; }
    // Makes a budget current on this thread for its lifetime (null for none).
    class Scope {
    public:
        explicit Scope(MemoryBudget* b) : previous_(current_) { current_ = b; }
        ~Scope() { current_ = previous_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        MemoryBudget* previous_;
    };

private:
    void recount(std::int64_t pending);

    const std::int64_t limit_;
    std::atomic<std::int64_t> held_{0};  // refunds may come from other threads
    std::int64_t estimate_ = 0;
    static thread_local MemoryBudget* current_;
};

// What one container has charged, and to which budget. A budget is charged
// for what is added while it is current: growing charges the current budget
// (when the earlier charges went to another one, that one gets them back
// first); growing without a current budget counts nothing. Shrinking gives
// back, up to what was charged, and never fails.
class MemoryCharge {
public:
    MemoryCharge() = default;
    ~MemoryCharge() { release(); }
    MemoryCharge(const MemoryCharge&) = delete;
    MemoryCharge& operator=(const MemoryCharge&) = delete;

    // Grows (bytes > 0) or shrinks the charge; OutOfMemoryException leaves
    // it unchanged.
    void change(std::int64_t bytes);
    void release() {
        if (budget_)
            budget_->refund(bytes_);
        budget_.reset();
        bytes_ = 0;
    }
    std::int64_t bytes() const { return bytes_; }

private:
    std::shared_ptr<MemoryBudget> budget_;
    std::int64_t bytes_ = 0;
};

} // namespace fw
