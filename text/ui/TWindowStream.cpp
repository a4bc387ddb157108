// The output stream of a plain text window.
#include "text/ui/TWindowStream.h"

namespace tv {

// Ties an output stream to one text window, each holding the other. Both create overloads go
// through the one taking a window, which refuses null, builds the stream over the window's pane
// and records it in itsWindowStream.
TWindowStream::TWindowStream(Key, TextWindow* window, const QString& format, std::int64_t capacity)
    : WindowStream(window ? window->txt() : nullptr, format, capacity), myTextWindow(window) {}

fw::Ref<TWindowStream> TWindowStream::create(TextWindow* window, const QString& format, std::int64_t capacity) {
    if (!window)
        throw fw::NilObjectException(QStringLiteral("A window stream needs a window."));
    auto stream = fw::Ref<TWindowStream>::make(Key{}, window, format, capacity);
    window->itsWindowStream = stream;
    return stream;
}

fw::Ref<TWindowStream> TWindowStream::create(const QString& title, const QString& format, std::int64_t capacity) {
    auto* window = new TextWindow;
    fw::Ref<TWindowStream> stream = create(window, format, capacity);
    window->setTitle(title);
    return stream;
}

// False once the window has closed or a later stream was bound to it, since itsWindowStream then
// no longer names this one.
bool TWindowStream::IsOpen() const {
    TextWindow* w = window();
    return w && w->itsWindowStream.get() == this;
}

} // namespace tv
