// Holding a window for the stream that writes into it.
#include "text/WindowHold.h"

#include <QVariant>

namespace tv {

namespace {

const char* const kHolds = "tvStreamHolds";

} // namespace

WindowHold::WindowHold(fw::Window* window) : window_(window) {
    if (!window)
        return;
    window->setProperty(kHolds, window->property(kHolds).toInt() + 1);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
}

WindowHold::~WindowHold() {
    fw::Window* w = window_.data();
    if (!w)
        return;
    const int holds = w->property(kHolds).toInt() - 1;
    w->setProperty(kHolds, holds);
    if (holds > 0)
        return;
    // A window closes by leaving the registry; one still in it is open (or
    // in the middle of closing, which the restored attribute then completes).
    if (fw::Window::windows().contains(w))
        w->setAttribute(Qt::WA_DeleteOnClose, true);
    else
        w->deleteLater();
}

} // namespace tv
