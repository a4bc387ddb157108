#pragma once
// A block of memory held back for the moment memory runs out: freed there,
// so that what must follow has memory (the unsaved work of every window
// kept, the words that say what happened shown), then taken again.
//
//   fw::holdMemoryReserve();                     // at the start
//   fw::setOutOfMemoryKeeper([] { keepAll(); }); // what must not be lost
//   …
//   } catch (const std::bad_alloc&) {
//       stopTheWork();                           // its memory back first
//       fw::outOfMemory();                       // reserve freed, work kept
//       say(…);
//       fw::holdMemoryReserve();                 // for the next time
//   }
#include <cstddef>
#include <functional>

namespace fw {

// Holds the reserve (once; nothing when it is held already, or when the
// memory cannot be had now).
void holdMemoryReserve(std::size_t bytes = std::size_t(32) << 20);
// Whether the reserve is held.
bool memoryReserveHeld();
// What runs when memory has run out, once the reserve is freed: the app
// keeps every window's unsaved work there. Empty: nothing.
void setOutOfMemoryKeeper(std::function<void()> keep);
// Memory ran out: the reserve goes back and the keeper runs. Its own
// failure (memory gone even so) is swallowed: the caller goes on to say so.
void outOfMemory() noexcept;

// Once, at the start (again: only `keep` is replaced). From then on an
// allocation of operator new that fails gives the reserve back before its
// std::bad_alloc unwinds (std::set_new_handler): what runs while the failure
// unwinds (destructors, scope guards) and the words that tell of it have
// memory, where a second failure would end the program; the reserve is held
// again once the event loop of the main thread waits. And an end by
// std::terminate (an exception that no one can catch, as a failure that
// leaves a destructor or a noexcept function) gives the reserve back, says
// why on the standard error, and runs `keep` before the program ends with
// SIGABRT: on the main thread (where the windows live), from another thread
// by a call there, waited for a few seconds. A second end by terminate
// while `keep` runs ends the program at once.
void keepWorkAtTerminate(std::function<void()> keep);

} // namespace fw
