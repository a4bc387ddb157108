#include "FailingAllocator.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <malloc.h>

#include <cxxabi.h>
#include <unwind.h>

#include <typeinfo>

#include <atomic>
#include <cstring>
#include <mutex>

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

// A program run whole under the allocator (a preload): one in every so
// many of all its threads' allocations fails (0: none), counted together.
std::atomic<std::int64_t> gEvery{0};
std::atomic<std::int64_t> gEveryCounted{0};
std::atomic<std::int64_t> gEveryFailures{0};
thread_local bool tInPlace = false;   // the one due was passed over: this thread's next fails instead

// Whether the C allocator's entry points fail too, not only operator new
// (for a run that asks, or with the environment variable OOM_MALLOC set).
bool gFailMalloc = false;


// Where a std::bad_alloc thrown now would go: each frame's table of call
// sites (the C++ unwinder's own, read the way its personality reads it)
// tells whether the frame catches it, passes it on, or ends the program
// because the frame may not throw (noexcept).
namespace unwinding {

enum Encoding : unsigned char {
    kOmit = 0xff, kAbsolute = 0x00, kUleb128 = 0x01, kUdata2 = 0x02, kUdata4 = 0x03, kUdata8 = 0x04,
    kSleb128 = 0x09, kSdata2 = 0x0a, kSdata4 = 0x0b, kSdata8 = 0x0c,
    kPcRelative = 0x10, kTextRelative = 0x20, kDataRelative = 0x30, kFunctionRelative = 0x40,
    kIndirect = 0x80,
};

// A number of seven bits a byte, low first; `sign`: the last byte's sign
// bit extends.
std::uintptr_t leb128(const unsigned char*& p, bool sign) {
    std::uintptr_t value = 0;
    unsigned shift = 0;
    unsigned char byte;
    do {
        byte = *p++;
        value |= std::uintptr_t(byte & 0x7f) << shift;
        shift += 7;
    } while (byte & 0x80);
    if (sign && shift < 8 * sizeof(value) && (byte & 0x40))
        value |= ~std::uintptr_t(0) << shift;
    return value;
}
std::uintptr_t uleb128(const unsigned char*& p) { return leb128(p, false); }
std::intptr_t sleb128(const unsigned char*& p) { return std::intptr_t(leb128(p, true)); }

template <class T>
T unaligned(const unsigned char* p) {
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

std::size_t sizeOf(unsigned char encoding) {
    switch (encoding & 0x0f) {
    case kUdata2: case kSdata2: return 2;
    case kUdata4: case kSdata4: return 4;
    default: return 8;
    }
}

std::uintptr_t encoded(const unsigned char*& p, unsigned char encoding, _Unwind_Context* context) {
    if (encoding == kOmit)
        return 0;
    const unsigned char* at = p;
    std::uintptr_t value = 0;
    switch (encoding & 0x0f) {
    case kAbsolute: case kUdata8: case kSdata8: value = unaligned<std::uintptr_t>(p); p += 8; break;
    case kUleb128: value = uleb128(p); break;
    case kSleb128: value = std::uintptr_t(sleb128(p)); break;
    case kUdata2: value = unaligned<std::uint16_t>(p); p += 2; break;
    case kSdata2: value = std::uintptr_t(std::intptr_t(unaligned<std::int16_t>(p))); p += 2; break;
    case kUdata4: value = unaligned<std::uint32_t>(p); p += 4; break;
    case kSdata4: value = std::uintptr_t(std::intptr_t(unaligned<std::int32_t>(p))); p += 4; break;
    default: return 0;
    }
    if (value == 0)
        return 0;
    switch (encoding & 0x70) {
    case kPcRelative: value += std::uintptr_t(at); break;
    case kTextRelative: value += _Unwind_GetTextRelBase(context); break;
    case kDataRelative: value += _Unwind_GetDataRelBase(context); break;
    case kFunctionRelative: value += _Unwind_GetRegionStart(context); break;
    default: break;
    }
    if (encoding & kIndirect)
        value = *reinterpret_cast<const std::uintptr_t*>(value);
    return value;
}

enum class Fate { PassesOn, Caught, Terminates };

// Whether a catch clause of that type takes a std::bad_alloc (null: catch (...)).
bool takesBadAlloc(const std::type_info* clause) {
    if (!clause)
        return true;
    std::bad_alloc thrown;
    void* object = &thrown;
    return clause->__do_catch(&typeid(std::bad_alloc), &object, 1);
}

Fate fateIn(_Unwind_Context* context) {
    const auto* table = static_cast<const unsigned char*>(_Unwind_GetLanguageSpecificData(context));
    if (!table)
        return Fate::PassesOn;
    int beforeCall = 0;
    std::uintptr_t ip = _Unwind_GetIPInfo(context, &beforeCall);
    if (!beforeCall)
        --ip;
    const std::uintptr_t start = _Unwind_GetRegionStart(context);
    const unsigned char* p = table;
    const unsigned char startEncoding = *p++;
    (void)encoded(p, startEncoding, context);
    const unsigned char typeEncoding = *p++;
    const unsigned char* types = nullptr;
    if (typeEncoding != kOmit) {
        const std::uintptr_t offset = uleb128(p);
        types = p + offset;
    }
    const unsigned char siteEncoding = *p++;
    const std::uintptr_t length = uleb128(p);
    const unsigned char* sitesEnd = p + length;
    const unsigned char* actions = sitesEnd;
    while (p < sitesEnd) {
        const std::uintptr_t from = encoded(p, siteEncoding, context);
        const std::uintptr_t size = encoded(p, siteEncoding, context);
        const std::uintptr_t landing = encoded(p, siteEncoding, context);
        const std::uintptr_t action = uleb128(p);
        if (ip < start + from)
            break;   // the sites are in order: none holds the place
        if (ip >= start + from + size)
            continue;
        if (landing == 0 || action == 0)
            return Fate::PassesOn;   // no handler, or clean-up alone
        const unsigned char* record = actions + action - 1;
        for (;;) {
            const std::intptr_t filter = sleb128(record);
            const unsigned char* next = record;
            const std::intptr_t displacement = sleb128(record);
            if (filter > 0 && types) {
                const unsigned char* entry = types - filter * std::intptr_t(sizeOf(typeEncoding));
                const auto* clause = reinterpret_cast<const std::type_info*>(encoded(entry, typeEncoding, context));
                if (takesBadAlloc(clause))
                    return Fate::Caught;
            } else if (filter < 0) {
                return Fate::Terminates;   // a list of what may be thrown
            }
            if (displacement == 0)
                return Fate::PassesOn;
            record = next + displacement;
        }
    }
    // A place of a frame with a table that no site holds may not throw.
    return Fate::Terminates;
}

struct Walk {
    Fate fate = Fate::PassesOn;
    void* terminatesIn = nullptr;   // the frame's place
};

_Unwind_Reason_Code step(_Unwind_Context* context, void* argument) {
    auto& walk = *static_cast<Walk*>(argument);
    walk.fate = fateIn(context);
    if (walk.fate == Fate::PassesOn)
        return _URC_NO_REASON;
    if (walk.fate == Fate::Terminates)
        walk.terminatesIn = reinterpret_cast<void*>(_Unwind_GetIP(context));
    return _URC_END_OF_STACK;
}

// Whether a std::bad_alloc thrown now ends the program in a frame of Qt's
// hash: the step of its insertion that finds or makes the slot is declared
// noexcept, yet grows the table. Such a failure cannot be caught; the
// program keeps the work there (MemoryReserve.h) and ends. A frame of the
// program's own that may not throw is its fault, and is not passed over.
bool endsInQtsHash() {
    Walk walk;
    _Unwind_Backtrace(step, &walk);
    if (walk.fate != Fate::Terminates)
        return false;
    Dl_info info{};
    if (::dladdr(walk.terminatesIn, &info) == 0 || !info.dli_sname)
        return false;
    int status = 0;
    char* name = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
    if (status != 0 || !name)
        return false;
    const bool hash = std::strncmp(name, "QHash<", 6) == 0 || std::strncmp(name, "QHashPrivate::", 14) == 0 ||
                      std::strncmp(name, "QSet<", 5) == 0;
    std::free(name);
    return hash;
}

} // namespace unwinding

// Whether the allocation is one the program cannot answer for: one made
// inside Qt's libraries but its core (pictures, widgets, a video's widget),
// which are built without exceptions, so that a std::bad_alloc passing through them skips their
// clean-up (a mutex of the picture readers stays locked, and the next
// picture read waits for ever); or one the C library makes for itself (the
// time zone's name, a stream's buffer), whose failure it answers in its own
// way and whose state it keeps for good; or one made while Qt connects a
// signal (below), or one whose failure would end the program inside Qt's
// hash (above). The allocation after it fails in its place.
// What a frame's place says of the allocation, looked up once per place: a
// look of the dynamic linker's walks every symbol of the test program, and
// the allocations a Qt library makes one after another are each passed over.
enum FramePlace : unsigned char {
    kPlaceKnown = 1,
    kInTheCLibrary = 2,
    kInQtButItsCore = 4,
    kConnectsInQtsCore = 8,
    kAllocatorEntry = 16,   // malloc, calloc or realloc
};

unsigned char lookUpPlace(void* place) {
    Dl_info info{};
    if (::dladdr(place, &info) == 0 || !info.dli_fname)
        return kPlaceKnown;
    const char* name = info.dli_sname ? info.dli_sname : "";
    unsigned char found = kPlaceKnown;
    if (std::strstr(info.dli_fname, "libc.so"))
        found |= kInTheCLibrary;
    if (std::strstr(info.dli_fname, "libQt6") && !std::strstr(info.dli_fname, "libQt6Core"))
        found |= kInQtButItsCore;
    if (std::strstr(info.dli_fname, "libQt6Core") && std::strstr(name, "connectImpl"))
        found |= kConnectsInQtsCore;
    if (std::strcmp(name, "malloc") == 0 || std::strcmp(name, "calloc") == 0 || std::strcmp(name, "realloc") == 0)
        found |= kAllocatorEntry;
    return found;
}

constexpr std::size_t kPlaces = 1 << 15;
struct KnownPlace {
    void* place;
    unsigned char what;
};
KnownPlace gPlaces[kPlaces];
std::mutex gPlacesLock;

unsigned char placeOf(void* place) {
    const std::lock_guard<std::mutex> held(gPlacesLock);
    KnownPlace& known = gPlaces[(std::uintptr_t(place) >> 2) * 2654435761u % kPlaces];
    if (known.place != place || !known.what)
        known = {place, lookUpPlace(place)};
    return known.what;
}

// Whether a frame of Qt's but its core (or its connection of a signal)
// stands between the allocation and the frame that would catch its
// failure: in a program run whole every allocation has Qt's event loop
// below it, and only those whose failure would reach Qt's frames count.
_Unwind_Reason_Code qtBeforeTheCatch(_Unwind_Context* context, void* argument) {
    auto& reached = *static_cast<bool*>(argument);
    int beforeCall = 0;
    const std::uintptr_t ip = _Unwind_GetIPInfo(context, &beforeCall);
    if (placeOf(reinterpret_cast<void*>(ip)) & (kInQtButItsCore | kConnectsInQtsCore)) {
        reached = true;
        return _URC_END_OF_STACK;
    }
    // Past a frame that may not throw too: what the failure would unwind
    // through there is Qt's as much as the program's.
    return unwinding::fateIn(context) == unwinding::Fate::Caught ? _URC_END_OF_STACK : _URC_NO_REASON;
}

// `untilCaught`: Qt's frames count only up to the one that would catch the
// failure (a program run whole); else any of them on the stack does.
bool spared(bool untilCaught = false) {
    tLooking = true;
    void* frames[128];
    const int n = ::backtrace(frames, 128);
    bool entry = false, spare = false;
    for (int i = 0; i < n && !spare; ++i) {
        const unsigned char place = placeOf(frames[i]);
        // The frame that called the allocator's entry.
        if (entry && (place & kInTheCLibrary))
            spare = true;
        entry = place & kAllocatorEntry;
        if (untilCaught)
            continue;
        if (place & kInQtButItsCore)
            spare = true;
        // Qt's connection of a signal to a function keeps the function's
        // block for good when the connection's own block cannot be had.
        if (place & kConnectsInQtsCore)
            spare = true;
    }
    if (!spare && untilCaught)
        _Unwind_Backtrace(qtBeforeTheCatch, &spare);
    if (!spare)
        spare = unwinding::endsInQtsHash();
    tLooking = false;
    return spare;
}

// With OOM_TRACE set, where the failed allocation was asked for.
void traceFailure() {
    if (!std::getenv("OOM_TRACE"))
        return;
    tLooking = true;
    void* frames[64];
    ::backtrace_symbols_fd(frames, ::backtrace(frames, 64), 2);
    tLooking = false;
}

// Whether this allocation is the one in every so many to refuse.
bool refuseOneInEvery(std::int64_t every) {
    if (tLooking)
        return false;
    if (!tInPlace && (gEveryCounted.fetch_add(1, std::memory_order_relaxed) + 1) % every != 0)
        return false;
    tInPlace = spared(true);
    if (tInPlace)
        return false;
    gEveryFailures.fetch_add(1, std::memory_order_relaxed);
    traceFailure();
    return true;
}

// Whether this allocation is the one to refuse.
bool refuseThis() {
    if (const std::int64_t every = gEvery.load(std::memory_order_relaxed); every > 0)
        return refuseOneInEvery(every);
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
    traceFailure();
    return true;
}

void track(void* p, std::size_t size, void* caller);
void untrack(void* p);

// A new object's block, while armed, is filled with a pattern no pointer
// holds: what a failure leaves unmade and is read later (a table's slot
// counted but never filled) ends at its first use, not at random later.
void poison(void* p, std::size_t size) {
    if (p && tArmed)
        std::memset(p, 0xa5, size);
}

void* newBlock(std::size_t size, void* caller) {
    if (refuseThis())
        return nullptr;
    void* p = __libc_malloc(size == 0 ? 1 : size);
    poison(p, size);
    track(p, size, caller);
    return p;
}

void* newAligned(std::size_t size, std::align_val_t align) {
    if (refuseThis())
        return nullptr;
    void* p = __libc_memalign(std::size_t(align), size == 0 ? 1 : size);
    poison(p, size);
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
// A block the tracking thread made may be freed by another (a worker given
// what it works on): while that thread watches, every thread's frees are
// noted, the table taken by one thread at a time.
std::atomic<bool> gWatchingAll{false};
std::atomic_flag gTable = ATOMIC_FLAG_INIT;
thread_local bool tHoldsTable = false;
// Taken again by the thread that holds it (a free within a backtrace's
// allocations), it is held already.
struct TableTaken {
    const bool taken = !tHoldsTable;
    TableTaken() {
        if (!taken)
            return;
        while (gTable.test_and_set(std::memory_order_acquire)) {
        }
        tHoldsTable = true;
    }
    ~TableTaken() {
        if (!taken)
            return;
        tHoldsTable = false;
        gTable.clear(std::memory_order_release);
    }
};

std::size_t slotOf(void* p) { return (std::size_t(p) >> 4) * 2654435761u % kTracked; }

bool gTrace = false;

void track(void* p, std::size_t size, void* caller) {
    if (!tTracking || !p || tLooking)
        return;
    tLooking = true;
    const TableTaken taken;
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
// name it keeps, replaced at each look), or by GLib for its own tables (the
// video player's signal tables, which it shrinks and keeps): they answer
// for those.
bool madeByTheCLibrary(const Tracked& t) {
    Dl_info info{};
    if (::dladdr(t.caller, &info) == 0 || !info.dli_fname)
        return false;
    return std::strstr(info.dli_fname, "libc.so") || std::strstr(info.dli_fname, "libglib-2.0.so");
}

bool live(const Tracked& t) { return t.block && t.block != reinterpret_cast<void*>(1); }

void untrack(void* p) {
    if (!p || !(tWatching || gWatchingAll.load(std::memory_order_relaxed)))
        return;
    const TableTaken taken;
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
    gWatchingAll = on;
}

void watchBlocks() {
    tTracking = false;
    tWatching = true;
    gWatchingAll = true;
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

void failOneInEvery(std::int64_t n) { gEvery.store(n > 0 ? n : 0, std::memory_order_relaxed); }

std::int64_t oneInEveryFailures() { return gEveryFailures.load(std::memory_order_relaxed); }

std::int64_t oneInEveryCounted() { return gEveryCounted.load(std::memory_order_relaxed); }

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
