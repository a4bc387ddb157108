#pragma once
// The wait of the main thread while a worker touches a disk
// (fw::DiskWorker): the events answered, and after a delay the box with
// Stop (fw::RunningBox), which a Quit or a signal that ends the program
// stops too.
//
//   fw::DiskWaitBox::install([] { return 1000; });
#include <functional>

class QObject;

namespace fw {

class DiskWaitBox {
public:
    // From now on the file layer's work on the main thread goes to a worker,
    // under a box that shows after `delayMs()` milliseconds.
    static void install(std::function<int()> delayMs);
    // Back to work where it is called.
    static void uninstall();
    // Whether the object belongs to the box of such a wait (the box itself,
    // its widgets, its timers): a wait inside other work that holds the
    // program's events back (an open's gate) lets the box's through, so
    // that it shows and its Stop is heard.
    static bool holds(const QObject* o);
};

} // namespace fw
