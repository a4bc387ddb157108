#pragma once
// A checked, growable array indexed from 0, as the system's code uses arrays:
// ubound() is the last index (count − 1, so −1 when empty), and an index
// outside 0..ubound raises OutOfBoundsException naming the index. An Array is
// a value: copying it copies the elements (share one through a Ref when the
// code means one array seen from two places).
//
// Searching and sorting treat texts as the system does everywhere, ignoring
// letter case; Variants search by Variant equality and sort by compareVariant.
//
//   fw::Array<int> a{3, 1, 2};
//   a.ubound();            // 2
//   a.redim(4);            // {3, 1, 2, 0, 0}
//   a[7];                  // raises OutOfBoundsException "Index 7 is out of bounds (0 to 4)"
//   fw::sortWith(keys, names, weights);   // sorts keys, carrying the others along
#include <algorithm>
#include <initializer_list>
#include <numeric>
#include <utility>

#include <QList>

#include "framework/core/Exceptions.h"
#include "framework/core/MemoryBudget.h"
#include <QString>

#include "framework/core/Exceptions.h"
#include "framework/core/Text.h"
#include "framework/core/Variant.h"

namespace fw {

namespace detail {
[[noreturn]] void throwOutOfBounds(qsizetype index, qsizetype ubound);

template <class T>
bool sameElement(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, QString>)
        return sameText(a, b);
    else
        return a == b;
}

template <class T>
bool orderedBefore(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, QString>)
        return compareText(a, b) < 0;
    else if constexpr (std::is_same_v<T, Variant>)
        return compareVariant(a, b) > 0;
    else
        return a < b;
}
} // namespace detail

template <class T>
class Array {
public:
    using value_type = T;
    using iterator = typename QList<T>::iterator;
    using const_iterator = typename QList<T>::const_iterator;

    Array() = default;
    Array(std::initializer_list<T> items) : d_(items) {}
    // `count` elements, each a copy of `value`.
    explicit Array(qsizetype count, const T& value = T()) : d_(count < 0 ? 0 : count, value) {}
    explicit Array(QList<T> items) : d_(std::move(items)) {}

    qsizetype count() const { return d_.size(); }
    qsizetype ubound() const { return d_.size() - 1; }
    bool isEmpty() const { return d_.isEmpty(); }

    T& operator[](qsizetype i) {
        check(i);
        return d_[i];
    }
    const T& operator[](qsizetype i) const {
        check(i);
        return d_[i];
    }
    T& at(qsizetype i) { return (*this)[i]; }
    const T& at(qsizetype i) const { return (*this)[i]; }
    T& last() {
        check(ubound());
        return d_.last();
    }

    void append(const T& v) { d_.append(v); }
    void append(T&& v) { d_.append(std::move(v)); }
    // Inserts before index i; i may be count() (the same as append).
    void insert(qsizetype i, const T& v) {
        if (i < 0 || i > d_.size())
            detail::throwOutOfBounds(i, d_.size());
        d_.insert(i, v);
    }
    void remove(qsizetype i) {
        check(i);
        d_.removeAt(i);
    }
    // Removes the last element and returns it.
    T pop() {
        check(ubound());
        return d_.takeLast();
    }
    // The index of the first element from `start` on equal to v; −1 when none.
    qsizetype indexOf(const T& v, qsizetype start = 0) const {
        for (qsizetype i = std::max<qsizetype>(start, 0); i < d_.size(); ++i)
            if (detail::sameElement(d_[i], v))
                return i;
        return -1;
    }
    // Makes newUbound the last index: grows with default values or cuts off
    // the end. −1 empties the array; anything lower raises OutOfBoundsException,
    // a count no index can reach OutOfMemoryException.
    void redim(qsizetype newUbound) { d_.resize(qsizetype(checkedCount({newUbound}, maxElements<T>()))); }
    void clear() { d_.clear(); }
    // Ascending, stable.
    void sort() {
        std::stable_sort(d_.begin(), d_.end(), [](const T& a, const T& b) { return detail::orderedBefore(a, b); });
    }

    iterator begin() { return d_.begin(); }
    iterator end() { return d_.end(); }
    const_iterator begin() const { return d_.begin(); }
    const_iterator end() const { return d_.end(); }

    const QList<T>& list() const { return d_; }
    QList<T>& list() { return d_; }

    bool operator==(const Array& o) const { return d_ == o.d_; }

private:
    void check(qsizetype i) const {
        if (i < 0 || i >= d_.size())
            detail::throwOutOfBounds(i, d_.size() - 1);
    }

    QList<T> d_;
};

// Sorts `keys` ascending (stable: equal keys keep their order) and applies the
// same rearrangement to every parallel array. All arrays must have the same
// count, else InvalidArgumentException and nothing changes.
template <class K, class... P>
void sortWith(Array<K>& keys, Array<P>&... parallels) {
    const qsizetype n = keys.count();
    if (((parallels.count() != n) || ...))
        throw InvalidArgumentException(
            QStringLiteral("Arrays sorted together must have the same length (%1 keys)").arg(n));
    QList<qsizetype> order(n);
    std::iota(order.begin(), order.end(), qsizetype(0));
    const auto& k = keys.list();
    std::stable_sort(order.begin(), order.end(),
                     [&k](qsizetype a, qsizetype b) { return detail::orderedBefore(k[a], k[b]); });
    auto apply = [&order, n](auto& array) {
        auto& src = array.list();
        std::remove_cvref_t<decltype(src)> out;
        out.reserve(n);
        for (qsizetype i : order)
            out.append(std::move(src[i]));
        src = std::move(out);
    };
    apply(keys);
    (apply(parallels), ...);
}

} // namespace fw
