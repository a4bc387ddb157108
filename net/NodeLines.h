#pragma once
// The characters or the pixel widths of a node's body lines, one number a
// line, checked like fw::Array (an index outside 0..count − 1 raises
// OutOfBoundsException). Nearly every label lays out in a few lines, so room
// for those is held in the node itself: laying out a net's thousands of
// nodes allocates nothing for them. The room in place and the pointer to
// room of more lines share their bytes, as only one is in use, and the
// count and the room are kept in 32 bits: a node is read into fresh memory
// thousands at a time, and every byte of it is paid for there. No label
// could be laid out into more lines than those hold.
//
//   tv::NodeLines num{11, 5};
//   num.append(7);          // {11, 5, 7}
//   num == fw::Array<std::int64_t>{11, 5, 7};   // true
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>

#include "framework/core/Array.h"

namespace tv {

class NodeLines {
public:
    using value_type = std::int64_t;
    using iterator = const std::int64_t*;
    using const_iterator = const std::int64_t*;

    NodeLines() = default;
    NodeLines(std::initializer_list<std::int64_t> items) { assign(items.begin(), qsizetype(items.size())); }
    NodeLines(const fw::Array<std::int64_t>& items) { assign(items); }
    NodeLines(const NodeLines& o) { assign(o.begin(), o.count()); }
    NodeLines(NodeLines&& o) noexcept { take(o); }
    ~NodeLines() { release(); }
    NodeLines& operator=(const NodeLines& o) {
        if (this != &o)
            assign(o.begin(), o.count());
        return *this;
    }
    NodeLines& operator=(NodeLines&& o) noexcept {
        if (this != &o) {
            release();
            take(o);
        }
        return *this;
    }
    NodeLines& operator=(std::initializer_list<std::int64_t> items) {
        assign(items.begin(), qsizetype(items.size()));
        return *this;
    }
    NodeLines& operator=(const fw::Array<std::int64_t>& items) {
        assign(items);
        return *this;
    }

    qsizetype count() const { return size_; }
    bool isEmpty() const { return size_ == 0; }
    void append(std::int64_t v) {
        if (size_ == capacity_)
            grow(std::max(roomFor(qsizetype(size_) + 1), std::min(qsizetype(capacity_) * 2, kMost)));
        data()[size_++] = v;
    }
    void clear() { size_ = 0; }

    std::int64_t& operator[](qsizetype i) {
        check(i);
        return data()[i];
    }
    const std::int64_t& operator[](qsizetype i) const {
        check(i);
        return data()[i];
    }

    const std::int64_t* begin() const { return data(); }
    const std::int64_t* end() const { return data() + size_; }

    bool operator==(const NodeLines& o) const { return o.size_ == size_ && std::equal(begin(), end(), o.begin()); }
    bool operator==(const fw::Array<std::int64_t>& o) const {
        if (o.count() != count())
            return false;
        for (qsizetype i = 0; i < count(); ++i)
            if (o[i] != data()[i])
                return false;
        return true;
    }

private:
    static constexpr qsizetype kInPlace = 4;
    // The most lines the 32-bit count and room hold.
    static constexpr qsizetype kMost = std::numeric_limits<std::int32_t>::max();

    bool inPlace() const { return capacity_ == kInPlace; }
    std::int64_t* data() { return inPlace() ? room_.inPlace : room_.more; }
    const std::int64_t* data() const { return inPlace() ? room_.inPlace : room_.more; }
    // Room for at least n lines, keeping those held.
    void grow(qsizetype n) {
        if (n <= capacity_)
            return;
        auto more = std::make_unique<std::int64_t[]>(std::size_t(n));
        std::copy(begin(), end(), more.get());
        release();
        room_.more = more.release();
        capacity_ = std::int32_t(n);
    }
    // n, when the count holds n lines; OutOfMemoryException (nothing
    // changed) when it does not.
    static qsizetype roomFor(qsizetype n) { return qsizetype(fw::checkedCount({n - 1}, kMost)); }
    void release() {
        if (!inPlace())
            delete[] room_.more;
        capacity_ = kInPlace;
    }
    void take(NodeLines& o) {
        size_ = o.size_;
        capacity_ = o.capacity_;
        if (o.inPlace())
            std::copy(o.room_.inPlace, o.room_.inPlace + o.size_, room_.inPlace);
        else
            room_.more = o.room_.more;
        o.size_ = 0;
        o.capacity_ = kInPlace;
    }
    void assign(const std::int64_t* items, qsizetype n) {
        // The items may be this object's own: they are read before any room changes.
        if (n > capacity_) {
            auto more = std::make_unique<std::int64_t[]>(std::size_t(roomFor(n)));
            std::copy(items, items + n, more.get());
            release();
            room_.more = more.release();
            capacity_ = std::int32_t(n);
        } else {
            std::copy(items, items + n, data());
        }
        size_ = std::int32_t(n);
    }
    void assign(const fw::Array<std::int64_t>& items) {
        clear();
        grow(roomFor(items.count()));
        for (const std::int64_t v : items)
            append(v);
    }
    void check(qsizetype i) const {
        if (i < 0 || i >= size_)
            fw::detail::throwOutOfBounds(i, size_ - 1);
    }

    union Room {
        std::int64_t inPlace[kInPlace];
        std::int64_t* more;
    } room_;
    std::int32_t size_ = 0;
    std::int32_t capacity_ = kInPlace;
};

} // namespace tv
