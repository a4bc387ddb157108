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

} // namespace fw
