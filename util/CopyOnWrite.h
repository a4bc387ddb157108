#pragma once
// A record held by a pointer to one block that the holders of equal
// records share: copying a holder copies the pointer, and the first edit
// through a holder that shares its block copies the record first, so no
// other holder sees it change. For records that many objects hold alike —
// the attributes of a long text's paragraphs, the same in every one —
// where each object's own copy would cost its size each time.
//
// Reads go through -> or the conversion to the record; writes through
// edit(), which gives the holder's own record to change, set() of one
// field or a whole record assigned. The last two share a record alike
// that a holder on the same thread was given lately (see operator=), so
// holders set one by one end up sharing. A new holder shares one block
// of the default record with every other new holder of its type; that
// block lives as long as the program and is never edited.
//
//   tv::CopyOnWrite<Attributes> a, b;   // both the default block
//   a.edit().width = 2;                 // a copies it first; b unchanged
//   b = a;                              // b shares a's block
//   double w = b->width;                // 2
//
// Records are alike by `Same`: a record of numbers where 0 and -0 compare
// equal but are stored apart wants one that compares them to the bit, so
// that a record assigned is the record then held.
#include <atomic>
#include <cstdint>
#include <functional>
#include <utility>

#include "util/RecentAlike.h"

namespace tv {

template <class T, class Same = std::equal_to<T>>
class CopyOnWrite {
public:
    CopyOnWrite() noexcept : b_(hold(&defaultBlock)) {}
    CopyOnWrite(const CopyOnWrite& other) noexcept : b_(hold(other.b_)) {}
    CopyOnWrite& operator=(const CopyOnWrite& other) noexcept {
        Block* const b = hold(other.b_);
        drop(b_);
        b_ = b;
        return *this;
    }
    // An equal record keeps the block (shared or not). Another one is
    // shared with one of the last records assigned on this thread when it
    // equals it, or else written into the block when it is this holder's
    // alone, or into a new one: holders given their records one field at a
    // time (a paragraph styled, a line indented to one of a few levels)
    // thus share a few blocks, not one each.
    CopyOnWrite& operator=(const T& value) {
        if (Same()(b_->value, value))
            return *this;
        if (const CopyOnWrite* alike = recent(value))
            return *this = *alike;
        if (own())
            b_->value = value;
        else
            replace(new Block(value));
        Kept::keep(*this);
        return *this;
    }
    ~CopyOnWrite() { drop(b_); }

    const T* operator->() const noexcept { return &b_->value; }
    const T& operator*() const noexcept { return b_->value; }
    operator const T&() const noexcept { return b_->value; }

    // The holder's own record, copied from the shared block first when
    // another holder shares it. Valid until the holder is assigned.
    T& edit() {
        if (!own())
            replace(new Block(b_->value));
        return b_->value;
    }
    // One field set as a whole record is assigned, nothing copied when the
    // value is the one held (by `Same`): true when it changed.
    template <class M>
    bool set(M T::*field, const M& value) {
        T changed = b_->value;
        changed.*field = value;
        if (Same()(changed, b_->value))
            return false;
        *this = changed;
        return true;
    }
    // Whether the two share one block.
    bool shares(const CopyOnWrite& other) const noexcept { return b_ == other.b_; }
    // A record made through edit() shared as an assigned one is: with an
    // equal one of the last assigned on this thread, or else kept among
    // them.
    void shareAlike() {
        if (const CopyOnWrite* alike = recent(b_->value))
            *this = *alike;
        else
            Kept::keep(*this);
    }
    void swap(CopyOnWrite& other) noexcept { std::swap(b_, other.b_); }
    friend void swap(CopyOnWrite& a, CopyOnWrite& b) noexcept { a.swap(b); }

private:
    struct Block {
        constexpr Block() = default;
        explicit Block(const T& v) : value(v) {}
        // The holders. The default block is shared by every new holder of
        // the program and counts none: it is never freed, and never any
        // holder's own to edit.
        std::atomic<std::uint32_t> count{1};
        T value{};
    };
    static bool isDefault(const Block* b) noexcept { return b == &defaultBlock; }
    static Block* hold(Block* b) noexcept {
        if (!isDefault(b))
            b->count.fetch_add(1, std::memory_order_relaxed);
        return b;
    }
    static void drop(Block* b) noexcept {
        if (!isDefault(b) && b->count.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete b;
    }
    bool own() const noexcept { return !isDefault(b_) && b_->count.load(std::memory_order_acquire) == 1; }
    void replace(Block* b) noexcept {
        drop(b_);
        b_ = b;
    }

    // The last few records assigned on a thread (RecentAlike): a kept
    // block is never this holder's alone, so no edit() changes it.
    using Kept = RecentAlike<CopyOnWrite>;
    static const CopyOnWrite* recent(const T& value) {
        return Kept::find([&](const CopyOnWrite& h) { return Same()(h.b_->value, value); });
    }

    static constinit inline Block defaultBlock{};
    Block* b_;
};

} // namespace tv
