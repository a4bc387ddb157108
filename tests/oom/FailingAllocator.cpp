#include "FailingAllocator.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <malloc.h>

#include <cxxabi.h>

#include <cstring>

#include <cstdio>
#include <cstdlib>
#include <new>

// glibc's own allocator under the names it exports for this purpose: the
// replacements below count and then hand the call to it.
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void __libc_free(void*);
void* __libc_memalign(std::size_t, std::size_t);
}

namespace {

// Per thread: the allocations of Qt's or the system's other threads are
// neither counted nor failed.
thread_local bool tArmed = false;
thread_local std::int64_t tLeft = 0;    // allocations before the one that fails; <0 never
thread_local std::int64_t tCounted = 0;
thread_local bool tFailed = false;
thread_local bool tSpared = false;
thread_local bool tOnward = false;   // every allocation from the n-th fails

thread_local bool tLooking = false;

// Whether the C allocator's entry points fail too, not only operator new
// (for a run that asks, or with the environment variable OOM_MALLOC set).
bool gFailMalloc = false;


// Qt's hash declares the step of its insertion that finds or makes the slot
// noexcept, yet grows its table there: a failure in it ends the program by
// std::terminate, which keeps the work (MemoryReserve.h) and cannot be
// caught. The step is inlined into the hash's own insertions, whose frames
// name it.
bool insertsIntoHash(const char* mangled) {
    if (!std::strstr(mangled, "QHash"))
        return false;
    int status = 0;
    char* name = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    if (status != 0 || !name)
        return false;
    const bool hash = std::strncmp(name, "QHash<", 6) == 0 || std::strncmp(name, "QHashPrivate::", 14) == 0;
    const bool inserts = std::strstr(name, "findOrInsert") || std::strstr(name, "::operator[](") ||
                         std::strstr(name, "::emplace") || std::strstr(name, "::insert(");
    std::free(name);
    return hash && inserts;
}

// Whether the allocation is one the program cannot answer for: one made
// inside Qt's libraries but its core (pictures, widgets, a video's widget),
// which are built without exceptions, so that a std::bad_alloc passing through them skips their
// clean-up (a mutex of the picture readers stays locked, and the next
// picture read waits for ever); or one the C library makes for itself (the
// time zone's name, a stream's buffer), whose failure it answers in its own
// way and whose state it keeps for good; or one made while Qt connects a
// signal or inserts into a hash (below). The allocation after it fails in
// its place.
bool spared() {
    tLooking = true;
    void* frames[128];
    const int n = ::backtrace(frames, 128);
    bool entry = false, spare = false;
    for (int i = 0; i < n && !spare; ++i) {
        Dl_info info{};
        if (::dladdr(frames[i], &info) == 0 || !info.dli_fname)
            continue;
        const char* name = info.dli_sname ? info.dli_sname : "";
        // The frame that called the allocator's entry.
        if (entry && std::strstr(info.dli_fname, "libc.so"))
            spare = true;
        entry = std::strcmp(name, "malloc") == 0 || std::strcmp(name, "calloc") == 0 ||
                std::strcmp(name, "realloc") == 0;
        if (std::strstr(info.dli_fname, "libQt6") && !std::strstr(info.dli_fname, "libQt6Core"))
            spare = true;
        // Qt's connection of a signal to a function keeps the function's
        // block for good when the connection's own block cannot be had.
        if (std::strstr(info.dli_fname, "libQt6Core") && std::strstr(name, "connectImpl"))
            spare = true;
        if (insertsIntoHash(name))
            spare = true;
    }
    tLooking = false;
    return spare;
}

// Whether this allocation is the one to refuse.
bool refuseThis() {
    if (!tArmed || tLooking)
        return false;
    ++tCounted;
    if (tLeft < 0 || (tFailed && !tOnward))
        return false;
    if (!tFailed && --tLeft > 0)
        return false;
    if (spared()) {
        tSpared = true;
        tLeft = 1;
        return false;
    }
    tFailed = true;
    if (std::getenv("OOM_TRACE")) {
        tLooking = true;
        void* frames[64];
        ::backtrace_symbols_fd(frames, ::backtrace(frames, 64), 2);
        tLooking = false;
    }
    return true;
}

void track(void* p, std::size_t size, void* caller);
void untrack(void* p);

void* newBlock(std::size_t size, void* caller) {
    if (refuseThis())
        return nullptr;
    void* p = __libc_malloc(size == 0 ? 1 : size);
    track(p, size, caller);
    return p;
}

void* newAligned(std::size_t size, std::align_val_t align) {
    if (refuseThis())
        return nullptr;
    void* p = __libc_memalign(std::size_t(align), size == 0 ? 1 : size);
    track(p, size, nullptr);
    return p;
}

// The blocks made while armed and not yet freed, with where they were made
// (a few frames), for a run that leaves blocks behind to be looked into.
constexpr std::size_t kTracked = 1 << 16;
struct Tracked {
    void* block;
    std::size_t size;
    void* caller;
    void* frames[10];   // with OOM_TRACE set only: backtraces cost
};
Tracked gTracked[kTracked];
thread_local bool tTracking = false;   // notes the blocks made
thread_local bool tWatching = false;   // notes the blocks freed

std::size_t slotOf(void* p) { return (std::size_t(p) >> 4) * 2654435761u % kTracked; }

bool gTrace = false;

void track(void* p, std::size_t size, void* caller) {
    if (!tTracking || !p || tLooking)
        return;
    tLooking = true;
    for (std::size_t i = slotOf(p), k = 0; k < kTracked; ++k, i = (i + 1) % kTracked)
        if (!gTracked[i].block || gTracked[i].block == reinterpret_cast<void*>(1)) {
            Tracked& t = gTracked[i];
            t = Tracked{p, size, caller, {}};
            if (gTrace) {
                void* frames[12];
                const int n = ::backtrace(frames, 12);
                for (int f = 0; f < 10; ++f)
                    t.frames[f] = f + 2 < n ? frames[f + 2] : nullptr;
            }
            break;
        }
    tLooking = false;
}

// Whether a block was made by the C library for itself (the time zone's
// name it keeps, replaced at each look): it answers for those.
bool madeByTheCLibrary(const Tracked& t) {
    Dl_info info{};
    return ::dladdr(t.caller, &info) != 0 && info.dli_fname && std::strstr(info.dli_fname, "libc.so");
}

bool live(const Tracked& t) { return t.block && t.block != reinterpret_cast<void*>(1); }

void untrack(void* p) {
    if (!p || !tWatching)
        return;
    for (std::size_t i = slotOf(p), k = 0; k < kTracked && gTracked[i].block; ++k, i = (i + 1) % kTracked)
        if (gTracked[i].block == p) {
            gTracked[i].block = reinterpret_cast<void*>(1);   // a tombstone
            return;
        }
}

} // namespace

namespace oomtest {

void trackBlocks(bool on) {
    if (on) {
        gTrace = std::getenv("OOM_TRACE") != nullptr;
        for (Tracked& t : gTracked)
            t.block = nullptr;
    }
    tTracking = on;
    tWatching = on;
}

void watchBlocks() {
    tTracking = false;
    tWatching = true;
}

std::int64_t keptBlocks() {
    std::int64_t kept = 0;
    for (const Tracked& t : gTracked)
        kept += live(t) && !madeByTheCLibrary(t);
    return kept;
}

void printKept() {
    for (const Tracked& t : gTracked) {
        if (!live(t) || madeByTheCLibrary(t))
            continue;
        std::fprintf(stderr, "kept %zu bytes, made at:\n", t.size);
        int n = 0;
        while (n < 10 && t.frames[n])
            ++n;
        if (n == 0)
            ::backtrace_symbols_fd(const_cast<void**>(&t.caller), 1, 2);
        else
            ::backtrace_symbols_fd(const_cast<void**>(t.frames), n, 2);
    }
}

void arm(std::int64_t n, bool malloc, bool onward) {
    tOnward = onward;
    gFailMalloc = malloc || std::getenv("OOM_MALLOC") != nullptr;
    tCounted = 0;
    tFailed = false;
    tSpared = false;
    tLeft = n > 0 ? n : -1;
    tArmed = true;
}

std::int64_t disarm() {
    tArmed = false;
    return tCounted;
}

bool failed() { return tFailed; }

bool passedOver() { return tSpared; }


} // namespace oomtest

extern "C" {
void* malloc(std::size_t size) noexcept {
    if (gFailMalloc && refuseThis())
        return nullptr;
    void* p = __libc_malloc(size);
    track(p, size, __builtin_return_address(0));
    return p;
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    if (gFailMalloc && refuseThis())
        return nullptr;
    void* p = __libc_calloc(count, size);
    track(p, count * size, __builtin_return_address(0));
    return p;
}
void* realloc(void* block, std::size_t size) noexcept {
    // A realloc to 0 frees: it is no allocation to refuse.
    if (gFailMalloc && size != 0 && refuseThis())
        return nullptr;
    untrack(block);
    void* p = __libc_realloc(block, size);
    track(p, size, __builtin_return_address(0));
    return p;
}
void free(void* block) noexcept {
    untrack(block);
    __libc_free(block);
}
}

// A refused allocation calls the installed new handler, as the standard
// operator new does, and is tried again when the handler returns.
template <class Make>
static void* handled(const Make& make) {
    for (;;) {
        if (void* p = make())
            return p;
        const std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        handler();
    }
}
static void* newOrHandled(std::size_t size, void* maker) {
    return handled([&] { return newBlock(size, maker); });
}
void* operator new(std::size_t size) { return newOrHandled(size, __builtin_return_address(0)); }
void* operator new[](std::size_t size) { return newOrHandled(size, __builtin_return_address(0)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return newBlock(size, __builtin_return_address(0));
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return newBlock(size, __builtin_return_address(0));
}
void* operator new(std::size_t size, std::align_val_t align) {
    return handled([&] { return newAligned(size, align); });
}
void* operator new[](std::size_t size, std::align_val_t align) { return operator new(size, align); }
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return newAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return newAligned(size, align);
}
void operator delete(void* p) noexcept { free(p); }
void operator delete[](void* p) noexcept { free(p); }
void operator delete(void* p, std::size_t) noexcept { free(p); }
void operator delete[](void* p, std::size_t) noexcept { free(p); }
void operator delete(void* p, std::align_val_t) noexcept { free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { free(p); }
