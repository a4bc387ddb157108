#pragma once
// The process's open files (descriptors) against the system's limit of
// them. Every window of a file holds one or two (its edit lock), and the
// display needs some of its own for each window it draws: a program that
// meets the limit must stop opening before the display is left without,
// which hangs it (an X request waiting for good on a reply). The start
// raises the soft limit to the hard one; an open then asks first whether
// there is room for one more window with a reserve left for the display,
// the dialogs and the saves.
//
//   fw::FileHandles::raiseLimit();                            // at the start
//   if (!fw::FileHandles::roomForAWindow()) refuse(fw::FileHandles::refusal());
#include <QString>

namespace fw::FileHandles {

// The descriptors kept free for the display, the questions and alerts, the
// saves and the keeping of the unsaved work at an end.
inline constexpr long kReserve = 64;

// Raises the soft limit of open files to the hard one.
void raiseLimit();
// The soft limit of open files now; a large number where none is set.
long limit();
// How many descriptors the process has open now.
long inUse();
// Whether one more window may open with `reserve` descriptors left free.
bool roomForAWindow(long reserve = kReserve);
// The words for an open refused so: "Tavro has as many files open as this
// computer lets one program have (1,024)…".
QString refusal();

} // namespace fw::FileHandles
