#pragma once
// An allocator that fails at the N-th allocation made on the thread that
// armed it: the test program replaces the global operator new, so that the
// program's own allocations (its objects, the standard containers) can be
// made to fail one at a time, as memory running out would make them. It
// replaces the C allocator's entry points too (malloc, calloc, realloc,
// where Qt's containers take their blocks): a run may ask for those to fail
// as well (OOM_MALLOC set in the environment asks it for every run).
//
// Qt 6.4's lists write into a block they never got in several of their
// inline operations (a list made at a size, mid, a range, a reserve of a
// list that holds items, the copy a shared list makes before a change, a
// list made from braces): the C allocator's failures are asked for of
// readers whose blocks are Qt's strings alone, and of the making of every
// kind of window, whose code builds its lists by appends (which throw
// std::bad_alloc; fw::listOf for braces) or in standard containers, and
// reads a list Qt shares through a copy it never changes.
//
// One allocation fails per arming, or every one from it on: after one, what
// the code under test does next (unwinding, its refusal, its log line) has
// memory again, as a program would whose failed allocation was a large one;
// after every one, nothing it does while the failure unwinds may allocate.
#include <cstddef>
#include <cstdint>

namespace oomtest {

// The n-th allocation of this thread from now on fails (n ≥ 1); 0 counts
// allocations without failing any. `malloc`: those of the C allocator count
// and fail too. `onward`: every allocation from the n-th on fails, as when
// memory is gone for good (what runs while the failure unwinds, and the
// refusal's words, have none either).
void arm(std::int64_t n, bool malloc = false, bool onward = false);
// Stops counting; returns how many allocations were counted since arm().
std::int64_t disarm();
// Whether the armed failure was met (an allocation was refused).
bool failed();
// Whether an allocation that was to fail was passed over: one made inside
// Qt's libraries without exceptions or by the C library for itself (the
// allocation after it fails in its place, if any comes).
bool passedOver();

// For a program run whole under the allocator (a preload of it): from now
// on one in every n of the allocations of all its threads fails, counted
// together (0: none), but those passed over as above, whose thread's next
// fails in their place; may be called from a signal's handler.
// oneInEveryFailures counts the failures so far, oneInEveryCounted the
// allocations.
void failOneInEvery(std::int64_t n);
std::int64_t oneInEveryFailures();
std::int64_t oneInEveryCounted();

// From trackBlocks(true) to trackBlocks(false) every block this thread
// makes is noted, with its maker, until it is freed: keptBlocks counts those
// still there (leaving out what the C library keeps for itself), printKept
// lists them with where they were made (a whole backtrace with the
// environment variable OOM_TRACE set, which also prints where the failed
// allocation was asked for).
void trackBlocks(bool on);
// Notes no more blocks made, but still those of the noted ones freed.
void watchBlocks();
std::int64_t keptBlocks();
void printKept();

} // namespace oomtest
