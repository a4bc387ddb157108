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
    TextWindow* window = rememberedLog();
    return window && window->isVisible() && fw::Window::windows().contains(window) ? window : nullptr;
}

} // namespace tv::LogWindows
