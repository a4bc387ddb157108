// Holding a window for the stream that writes into it.
#include "text/ui/WindowHold.h"

#include <QVariant>

#include "util/ExtendsU.h"
#include "util/ui/GeneralUPlacement.h"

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

void WindowHold::place(std::int64_t width, std::int64_t height) const {
    if (fw::Window* w = window_.data())
        ExtendsU::PlaceWindow(w, int(width), int(height), true);
}

void WindowHold::setTitle(const QString& title) const {
    fw::Window* w = window_.data();
    if (w && !title.isEmpty())
        w->setTitle(title);
}

QString WindowHold::title() const {
    fw::Window* w = window_.data();
    return w ? w->title() : QString();
}

} // namespace tv
