// The output stream of a formatted-text document window.
#include "document/ui/FWindowStream.h"

namespace tv {

// The pane is looked up only when there is a window, so a null window reaches the base as a null
// pane instead of being dereferenced here.
FWindowStream::FWindowStream(Key, FWindow* window, const QString& format, std::int64_t capacity)
    : WindowStream(window ? window->ftc() : nullptr, format, capacity), myWindow(window) {}

fw::Ref<FWindowStream> FWindowStream::create(FWindow* window, const QString& format, std::int64_t capacity) {
    if (!window)
        throw fw::NilObjectException(QStringLiteral("A window stream needs a window."));
    auto stream = fw::Ref<FWindowStream>::make(Key{}, window, format, capacity);
    // IsOpen compares against this binding: from here it holds for the new stream and fails for
    // one bound to the window before.
    window->setItsWindowStream(stream);
    // The mode goes in before the window is shown, so a pane not yet initialized opens in it.
    window->SetModeMenu(1);
    window->showWindow();
    return stream;
}

fw::Ref<FWindowStream> FWindowStream::create(const QString& title, const QString& format, std::int64_t capacity) {
    auto* window = new FWindow;
    // A new report window is read from its top.
    window->ftc()->setShowsStart(true);
    fw::Ref<FWindowStream> stream = create(window, format, capacity);
    window->setTitle(title);
    return stream;
}

bool FWindowStream::IsOpen() const {
    FWindow* w = window();
    // A window that is gone gives null, which reads as not open.
    return w && w->itsWindowStream().get() == this;
}

} // namespace tv
