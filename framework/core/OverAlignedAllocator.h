#pragma once
// The allocator behind Ref<T>::make for a type aligned beyond what a plain
// allocation gives (16 bytes): it takes a plain block one alignment longer
// than asked and hands out its first suitably aligned address, keeping the
// block's start just before it for the free. The aligned operator new that
// std::make_shared would call goes through the C library's memalign, which
// carves every block out of a larger one and frees the pieces around it:
// several times the cost of a plain allocation, for every rich-text item.
// Nothing is pooled: each block is the C++ allocation's own, so a block
// lives and dies with its object and the address sanitizer sees every
// use after free. Under the sanitizer the unused bytes around the object
// are marked unreadable, so a write past its end is still caught. The
// price is memory: up to one alignment's worth of bytes per object that
// memalign would have given back to the heap.
//
//   auto p = std::allocate_shared<T>(fw::OverAlignedAllocator<T>(), args…);
#include <cstddef>
#include <cstdint>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define FW_OVER_ALIGNED_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FW_OVER_ALIGNED_POISON 1
#endif
#endif
#ifdef FW_OVER_ALIGNED_POISON
#include <sanitizer/asan_interface.h>
#endif

namespace fw {

template <class T>
struct OverAlignedAllocator {
    using value_type = T;

    OverAlignedAllocator() = default;
    template <class U>
    OverAlignedAllocator(const OverAlignedAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > (SIZE_MAX - kAlign) / sizeof(T))
            throw std::bad_array_new_length();
        const std::size_t bytes = n * sizeof(T);
        if constexpr (kAlign <= __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
            return static_cast<T*>(::operator new(bytes));
        } else {
            // A plain block is aligned to at least 16 bytes, so its first
            // aligned address lies 16 to kAlign bytes in: room for the start.
            char* const block = static_cast<char*>(::operator new(bytes + kAlign));
            const std::uintptr_t at = (reinterpret_cast<std::uintptr_t>(block) + kAlign) & ~std::uintptr_t(kAlign - 1);
            char* const p = block + (at - reinterpret_cast<std::uintptr_t>(block));
            reinterpret_cast<char**>(p)[-1] = block;
#ifdef FW_OVER_ALIGNED_POISON
            ASAN_POISON_MEMORY_REGION(block, std::size_t(p - block) - sizeof(char*));
            ASAN_POISON_MEMORY_REGION(p + bytes, std::size_t(block + kAlign - p));
#endif
            return reinterpret_cast<T*>(p);
        }
    }

    void deallocate(T* p, std::size_t) noexcept {
        if constexpr (kAlign <= __STDCPP_DEFAULT_NEW_ALIGNMENT__)
            ::operator delete(p);
        else
            ::operator delete(reinterpret_cast<char**>(p)[-1]);
    }

    template <class U>
    bool operator==(const OverAlignedAllocator<U>&) const noexcept {
        return true;
    }

private:
    static constexpr std::size_t kAlign = alignof(T);
};

} // namespace fw
