#pragma once
// Shared references to objects. Ref<T> is a std::shared_ptr that checks: using
// a nil reference (->, *) raises NilObjectException instead of crashing, and a
// cast that cannot hold raises IllegalCastException. Two references are equal
// when they refer to the same object (identity). WeakRef<T> is the
// back-reference that does not keep its object alive (a document to its window).
//
//   auto d = fw::Ref<Dictionary>::make();
//   fw::Ref<Object> o = d;                 // shares; no copy of the dictionary
//   o.as<Dictionary>();                    // d again; nil when o is not one
//   fw::Ref<Dictionary>()->count();        // raises NilObjectException
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "framework/core/Exceptions.h"
#include "framework/core/OverAlignedAllocator.h"

namespace fw {

namespace detail {
[[noreturn]] void throwNilObject();
[[noreturn]] void throwIllegalCast(const char* from, const char* to);

// The address of the whole object, so that references through different base
// classes of one object compare equal.
template <class X>
const void* identity(X* p) {
    if constexpr (std::is_polymorphic_v<X>)
        return dynamic_cast<const void*>(p);
    else
        return static_cast<const void*>(p);
}
} // namespace detail

template <class T>
class Ref {
public:
    using element_type = T;

    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(std::shared_ptr<T> p) : p_(std::move(p)) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : p_(other.ptr()) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(std::shared_ptr<U> p) : p_(std::move(p)) {}

    // A type aligned beyond a plain allocation's 16 bytes is made through
    // OverAlignedAllocator, not the aligned operator new make_shared would
    // call, whose memalign costs several plain allocations.
    template <class... Args>
    static Ref make(Args&&... args) {
        if constexpr (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__)
            return Ref(std::allocate_shared<T>(OverAlignedAllocator<T>(), std::forward<Args>(args)...));
        else
            return Ref(std::make_shared<T>(std::forward<Args>(args)...));
    }

    bool isNil() const { return !p_; }
    explicit operator bool() const { return bool(p_); }

    T* operator->() const {
        if (!p_)
            detail::throwNilObject();
        return p_.get();
    }
    T& operator*() const {
        if (!p_)
            detail::throwNilObject();
        return *p_;
    }
    // The raw pointer, nil allowed; never owning.
    T* get() const { return p_.get(); }
    const std::shared_ptr<T>& ptr() const { return p_; }
    void reset() { p_.reset(); }

    // The same object seen as a U; nil when this is nil or not a U.
    template <class U>
    Ref<U> as() const {
        return Ref<U>(std::dynamic_pointer_cast<U>(p_));
    }
    // The same object seen as a U; nil stays nil; an object that is not a U
    // raises IllegalCastException.
    template <class U>
    Ref<U> cast() const {
        if (!p_)
            return {};
        auto q = std::dynamic_pointer_cast<U>(p_);
        if (!q)
            detail::throwIllegalCast(typeid(*p_).name(), typeid(U).name());
        return Ref<U>(std::move(q));
    }
    template <class U>
    bool is() const {
        return dynamic_cast<const U*>(p_.get()) != nullptr;
    }

    template <class U>
    bool operator==(const Ref<U>& o) const {
        return detail::identity(p_.get()) == detail::identity(o.get());
    }
    bool operator==(std::nullptr_t) const { return !p_; }

private:
    std::shared_ptr<T> p_;
};

template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    WeakRef(const Ref<U>& r) : w_(r.ptr()) {}

    // The object while it lives; nil afterwards.
    Ref<T> lock() const { return Ref<T>(w_.lock()); }
    bool expired() const { return w_.expired(); }
    void reset() { w_.reset(); }

private:
    std::weak_ptr<T> w_;
};

} // namespace fw

template <class T>
struct std::hash<fw::Ref<T>> {
    std::size_t operator()(const fw::Ref<T>& r) const noexcept { return std::hash<const void*>()(fw::detail::identity(r.get())); }
};
