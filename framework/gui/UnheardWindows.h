#pragma once
// While one lives, a screen reader hears nothing of the document windows
// that open meanwhile. Work on the main thread that opens windows one after
// another (a collection's batch) would queue every window's showing, names,
// descriptions and selections ahead of its box with Stop: tens of
// thousands of events for a hundred windows, about each of which the
// reader asks the busy program, so that it says the box minutes later or
// never. Their pop-ups (menus, a pop-up menu's list) go with them, and so
// does a widget not put in a window yet while it is hidden. The box, a
// question or an alert that comes up meanwhile, and the windows that were
// open already are heard as ever. A reader hears of the
// windows once the work ends, as the front one is brought up (see
// ActivationHold, which must outlive this), and asks then for what it needs.
//
//   const fw::ActivationHold hold;
//   const fw::UnheardWindows unheard;
//   ... open the windows, polling between them
#include <QtGlobal>

namespace fw {

class UnheardWindows {
public:
    UnheardWindows();
    ~UnheardWindows();
    UnheardWindows(const UnheardWindows&) = delete;
    UnheardWindows& operator=(const UnheardWindows&) = delete;

    // The events held back since the first of the holds that live began
    // (what a reader was spared).
    static qsizetype held();
};

} // namespace fw
