#pragma once
// A record held by a pointer to one block that the holders of equal
// records share: copying a holder copies the pointer, and the first edit
// through a holder that shares its block copies the record first, so no
// other holder sees it change. For records that many objects hold alike —
// the attributes of a long text's paragraphs, the same in every one —
// where each object's own copy would cost its size each time.
//
// Reads go through -> or the conversion to the record; writes through
// edit(), which gives the holder's own record to change, or a whole record
// assigned (kept shared when it is equal). A new holder shares one block
// of the default record with every other new holder of its type; that
// block lives as long as the program and is never edited.
//
//   tv::CopyOnWrite<Attributes> a, b;   // both the default block
//   a.edit().width = 2;                 // a copies it first; b unchanged
//   b = a;                              // b shares a's block
//   double w = b->width;                // 2
#include <atomic>
#include <cstdint>
#include <utility>

namespace tv {

template <class T>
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
    // An equal record keeps the block (shared or not); another one is
    // written into the block when it is this holder's alone.
    CopyOnWrite& operator=(const T& value) {
        if (b_->value == value)
            return *this;
        if (own())
            b_->value = value;
        else
            replace(new Block(value));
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
    // Whether the two share one block.
    bool shares(const CopyOnWrite& other) const noexcept { return b_ == other.b_; }
    // Takes the other's block when the records are equal, so that a holder
    // that made its own record ends up sharing the other's.
    void shareIfEqual(const CopyOnWrite& other) noexcept {
        if (b_ != other.b_ && b_->value == other.b_->value)
            *this = other;
    }
    void swap(CopyOnWrite& other) noexcept { std::swap(b_, other.b_); }
    friend void swap(CopyOnWrite& a, CopyOnWrite& b) noexcept { a.swap(b); }

private:
    struct Block {
        constexpr Block() = default;
        explicit Block(const T& v) : value(v) {}
        // The holders; the default block counts itself, so it never
        // reaches one and is never freed or edited.
        std::atomic<std::uint32_t> count{1};
        T value{};
    };
    static Block* hold(Block* b) noexcept {
        b->count.fetch_add(1, std::memory_order_relaxed);
        return b;
    }
    static void drop(Block* b) noexcept {
        if (b->count.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete b;
    }
    bool own() const noexcept { return b_->count.load(std::memory_order_acquire) == 1; }
    void replace(Block* b) noexcept {
        drop(b_);
        b_ = b;
    }

    static constinit inline Block defaultBlock{};
    Block* b_;
};

} // namespace tv
