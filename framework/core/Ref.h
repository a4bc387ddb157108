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

class Object;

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

// The live-object registry's doors (LiveObjects, Variant.h): an object enters
// once it is built and held, and leaves before its destruction begins, so that
// a listing on another thread never meets one half made or half unmade.
void listObject(Object* o) noexcept;
void unlistObject(Object* o) noexcept;

// The allocator behind makeShared: it takes an object out of the registry
// before the shared pointer's last owner destroys it.
template <class T>
struct ListedAllocator : OverAlignedAllocator<T> {
    using value_type = T;
    template <class U>
    struct rebind {
        using other = ListedAllocator<U>;
    };
    ListedAllocator() = default;
    template <class U>
    ListedAllocator(const ListedAllocator<U>&) noexcept {}
    template <class U>
    void destroy(U* p) noexcept {
        unlistObject(p);
        p->~U();
    }
    template <class U>
    bool operator==(const ListedAllocator<U>&) const noexcept {
        return true;
    }
};
} // namespace detail

// std::make_shared for the system's objects. An fw::Object made so is in the
// live-object registry from the end of its construction to the start of its
// destruction; one made any other way (on the stack, as a member, by
// std::make_shared) is not listed. A type aligned beyond a plain allocation's
// 16 bytes is made through OverAlignedAllocator, not the aligned operator new
// make_shared would call, whose memalign costs several plain allocations.
template <class T, class... Args>
std::shared_ptr<T> makeShared(Args&&... args) {
    if constexpr (std::is_base_of_v<Object, T>) {
        std::shared_ptr<T> p = std::allocate_shared<T>(detail::ListedAllocator<T>(), std::forward<Args>(args)...);
        detail::listObject(p.get());
        return p;
    } else if constexpr (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
        return std::allocate_shared<T>(OverAlignedAllocator<T>(), std::forward<Args>(args)...);
    } else {
        return std::make_shared<T>(std::forward<Args>(args)...);
    }
}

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

    // Made through makeShared, so an fw::Object is listed.
    template <class... Args>
    static Ref make(Args&&... args) {
        return Ref(makeShared<T>(std::forward<Args>(args)...));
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
