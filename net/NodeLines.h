#pragma once
// The characters or the pixel widths of a node's body lines, one number a
// line, checked like fw::Array (an index outside 0..count − 1 raises
// OutOfBoundsException). Nearly every label lays out in a few lines, so room
// for those is held in the node itself: laying out a net's thousands of
// nodes allocates nothing for them.
//
//   tv::NodeLines num{11, 5};
//   num.append(7);          // {11, 5, 7}
//   num == fw::Array<std::int64_t>{11, 5, 7};   // true
#include <cstdint>
#include <initializer_list>

#include <QVarLengthArray>

#include "framework/core/Array.h"

namespace tv {

class NodeLines {
public:
    using value_type = std::int64_t;
    using iterator = const std::int64_t*;
    using const_iterator = const std::int64_t*;

    NodeLines() = default;
    NodeLines(std::initializer_list<std::int64_t> items) : d_(items) {}
    NodeLines(const fw::Array<std::int64_t>& items) { assign(items); }
    NodeLines& operator=(std::initializer_list<std::int64_t> items) {
        d_ = items;
        return *this;
    }
    NodeLines& operator=(const fw::Array<std::int64_t>& items) {
        assign(items);
        return *this;
    }

    qsizetype count() const { return d_.size(); }
    bool isEmpty() const { return d_.isEmpty(); }
    void append(std::int64_t v) { d_.append(v); }
    void clear() { d_.clear(); }

    std::int64_t& operator[](qsizetype i) {
        check(i);
        return d_[i];
    }
    const std::int64_t& operator[](qsizetype i) const {
        check(i);
        return d_[i];
    }

    const std::int64_t* begin() const { return d_.cbegin(); }
    const std::int64_t* end() const { return d_.cend(); }

    bool operator==(const NodeLines& o) const { return d_ == o.d_; }
    bool operator==(const fw::Array<std::int64_t>& o) const {
        if (o.count() != count())
            return false;
        for (qsizetype i = 0; i < count(); ++i)
            if (o[i] != d_[i])
                return false;
        return true;
    }

private:
    void assign(const fw::Array<std::int64_t>& items) {
        d_.clear();
        for (const std::int64_t v : items)
            d_.append(v);
    }
    void check(qsizetype i) const {
        if (i < 0 || i >= d_.size())
            fw::detail::throwOutOfBounds(i, d_.size() - 1);
    }

    QVarLengthArray<std::int64_t, 4> d_;
};

} // namespace tv
