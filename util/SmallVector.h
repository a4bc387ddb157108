#pragma once
// A vector that holds its first element inside itself and goes to the heap
// only for a second: for lists that hold one element nearly always (the
// lines of a paragraph, its slices on the pages), where a std::vector would
// take a heap block for that one element. A vector of references is as
// large as a std::vector (24 bytes). Elements stay in order and in one
// block, so it is walked and indexed like a std::vector; an insertion or an
// erasure moves the elements after it, and growing moves them all (any
// pointer into it is then stale, as with a std::vector).
//
//   tv::SmallVector<fw::Ref<FTLine>> lines;
//   lines.push_back(line);           // no heap block
//   for (const auto& l : lines) …
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace tv {

template <class T>
class SmallVector {
public:
    using value_type = T;
    using size_type = std::size_t;
    using iterator = T*;
    using const_iterator = const T*;
    using reverse_iterator = std::reverse_iterator<T*>;
    using const_reverse_iterator = std::reverse_iterator<const T*>;

    SmallVector() noexcept {}
    SmallVector(const SmallVector& other) {
        reserve(other.size());
        for (const T& x : other)
            emplace_back(x);
    }
    SmallVector(SmallVector&& other) noexcept { take(other); }
    SmallVector& operator=(const SmallVector& other) {
        if (this != &other) {
            SmallVector copy(other);
            release();
            take(copy);
        }
        return *this;
    }
    SmallVector& operator=(SmallVector&& other) noexcept {
        if (this != &other) {
            release();
            take(other);
        }
        return *this;
    }
    ~SmallVector() { release(); }

    size_type size() const noexcept { return size_; }
    size_type capacity() const noexcept { return cap_; }
    bool empty() const noexcept { return size_ == 0; }
    T* data() noexcept { return onHeap() ? s_.heap : &s_.one; }
    const T* data() const noexcept { return onHeap() ? s_.heap : &s_.one; }
    iterator begin() noexcept { return data(); }
    iterator end() noexcept { return data() + size_; }
    const_iterator begin() const noexcept { return data(); }
    const_iterator end() const noexcept { return data() + size_; }
    reverse_iterator rbegin() noexcept { return reverse_iterator(end()); }
    reverse_iterator rend() noexcept { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const noexcept { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const noexcept { return const_reverse_iterator(begin()); }
    T& operator[](size_type i) noexcept { return data()[i]; }
    const T& operator[](size_type i) const noexcept { return data()[i]; }
    T& front() noexcept { return data()[0]; }
    const T& front() const noexcept { return data()[0]; }
    T& back() noexcept { return data()[size_ - 1]; }
    const T& back() const noexcept { return data()[size_ - 1]; }

    void reserve(size_type n) {
        if (n > cap_)
            moveTo(n);
    }
    // Appends; the arguments may name an element of this very vector.
    template <class... Args>
    T& emplace_back(Args&&... args) {
        if (size_ < cap_) {
            T* p = ::new (static_cast<void*>(data() + size_)) T(std::forward<Args>(args)...);
            ++size_;
            return *p;
        }
        // The new element is made in the new block before the old ones
        // leave theirs, so an argument that is one of them is still there.
        const size_type n = grownCapacity(size_type(size_) + 1);
        T* block = allocate(n);
        T* p = block + size_;
        try {
            ::new (static_cast<void*>(p)) T(std::forward<Args>(args)...);
        } catch (...) {
            std::allocator<T>().deallocate(block, n);
            throw;
        }
        adopt(block, n);
        ++size_;
        return *p;
    }
    void push_back(const T& value) { emplace_back(value); }
    void push_back(T&& value) { emplace_back(std::move(value)); }
    void pop_back() noexcept {
        --size_;
        std::destroy_at(data() + size_);
    }
    // The value goes before the place; the iterator to it comes back.
    iterator insert(const_iterator place, T value) {
        const auto at = place - begin();
        emplace_back(std::move(value));
        std::rotate(begin() + at, end() - 1, end());
        return begin() + at;
    }
    // The elements first … last (not of this vector) go before the place.
    template <class It>
    iterator insert(const_iterator place, It first, It last) {
        const auto at = place - begin();
        const size_type before = size_;
        if constexpr (std::is_base_of_v<std::forward_iterator_tag,
                                        typename std::iterator_traits<It>::iterator_category>)
            reserve(before + size_type(std::distance(first, last)));
        for (; first != last; ++first)
            emplace_back(*first);
        std::rotate(begin() + at, begin() + before, end());
        return begin() + at;
    }
    // The elements first … last (not of this vector) replace the contents.
    template <class It>
    void assign(It first, It last) {
        clear();
        insert(end(), first, last);
    }
    void swap(SmallVector& other) noexcept {
        if (this == &other)
            return;
        if (onHeap() && other.onHeap()) {
            std::swap(s_.heap, other.s_.heap);
        } else if (onHeap() || other.onHeap()) {
            SmallVector& inside = onHeap() ? other : *this;
            SmallVector& heaped = onHeap() ? *this : other;
            T* const block = heaped.s_.heap;
            if (inside.size_ == 1) {
                ::new (static_cast<void*>(&heaped.s_.one)) T(std::move(inside.s_.one));
                std::destroy_at(&inside.s_.one);
            }
            inside.s_.heap = block;
        } else if (size_ == 1 && other.size_ == 1) {
            std::swap(s_.one, other.s_.one);
        } else if (size_ == 1 || other.size_ == 1) {
            SmallVector& full = size_ == 1 ? *this : other;
            SmallVector& empty = size_ == 1 ? other : *this;
            ::new (static_cast<void*>(&empty.s_.one)) T(std::move(full.s_.one));
            std::destroy_at(&full.s_.one);
        }
        std::swap(size_, other.size_);
        std::swap(cap_, other.cap_);
    }
    iterator erase(const_iterator first, const_iterator last) {
        const auto at = first - begin();
        const auto n = last - first;
        std::move(begin() + at + n, end(), begin() + at);
        for (auto i = n; i > 0; --i)
            pop_back();
        return begin() + at;
    }
    iterator erase(const_iterator place) {
        const auto at = place - begin();
        std::move(begin() + at + 1, end(), begin() + at);
        pop_back();
        return begin() + at;
    }
    void clear() noexcept {
        while (size_ > 0)
            pop_back();
    }
    // Shorter: the last ones go; longer: default elements are appended.
    void resize(size_type n) {
        while (size_ > n)
            pop_back();
        reserve(n);
        while (size_ < n)
            emplace_back();
    }

private:
    bool onHeap() const noexcept { return cap_ > 1; }
    static T* allocate(size_type n) {
        if (n > UINT32_MAX)
            throw std::length_error("SmallVector");
        return std::allocator<T>().allocate(n);
    }
    size_type grownCapacity(size_type needed) const {
        return std::max<size_type>(needed, size_type(cap_) * 2);
    }
    // The elements move into the block, which becomes the storage.
    void adopt(T* block, size_type n) noexcept {
        T* old = data();
        for (std::uint32_t i = 0; i < size_; ++i) {
            ::new (static_cast<void*>(block + i)) T(std::move(old[i]));
            std::destroy_at(old + i);
        }
        if (onHeap())
            std::allocator<T>().deallocate(s_.heap, cap_);
        s_.heap = block;
        cap_ = std::uint32_t(n);
    }
    void moveTo(size_type n) { adopt(allocate(n), n); }
    void release() noexcept {
        clear();
        if (onHeap())
            std::allocator<T>().deallocate(s_.heap, cap_);
        cap_ = 1;
    }
    // This vector, empty and inline, takes the other's elements; the other
    // is left empty and inline.
    void take(SmallVector& other) noexcept {
        if (other.onHeap()) {
            s_.heap = other.s_.heap;
            cap_ = other.cap_;
            other.cap_ = 1;
        } else if (other.size_ == 1) {
            ::new (static_cast<void*>(&s_.one)) T(std::move(other.s_.one));
            std::destroy_at(&other.s_.one);
        }
        size_ = other.size_;
        other.size_ = 0;
    }

    static_assert(std::is_nothrow_move_constructible_v<T>, "elements move without throwing");
    union Storage {
        Storage() noexcept {}
        ~Storage() {}
        T one;
        T* heap;
    } s_;
    std::uint32_t size_ = 0;
    // 1: the element (if any) is inside; more: the storage is on the heap.
    std::uint32_t cap_ = 1;
};

// Every element the predicate holds for goes; how many went.
template <class T, class Predicate>
std::size_t eraseIf(SmallVector<T>& v, Predicate holds) {
    const auto kept = std::remove_if(v.begin(), v.end(), holds);
    const auto gone = std::size_t(v.end() - kept);
    v.erase(kept, v.end());
    return gone;
}

} // namespace tv
