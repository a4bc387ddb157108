/*
 * Keeps one program-wide reference to a log window; Shown narrows what Open finds, and neither
 * makes a window.
 */
#include "text/ui/LogWindows.h"

#include <QPointer>

#include "text/ui/TextWindow.h"

namespace tv::LogWindows {

namespace {

QPointer<TextWindow>& rememberedLog() {
    static QPointer<TextWindow> window;
    return window;
}

} // namespace

void Remember(TextWindow* window) { rememberedLog() = window; }

TextWindow* Shown() {
    TextWindow* window = Open();
    return window && window->isVisible() ? window : nullptr;
}

TextWindow* Open() {
    TextWindow* window = rememberedLog();
    // QPointer covers a destroyed window, the list check one that exists but is no longer listed.
    return window && fw::Window::windows().contains(window) ? window : nullptr;
}

} // namespace tv::LogWindows
