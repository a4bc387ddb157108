// The output stream of a formatted-text document window.
#include "text/FWindowStream.h"

#include "text/OStyle.h"
#include "util/ExtendsU.h"

namespace tv {

// The base is built before myWindow, so the pane is taken from the parameter. Key is private,
// which leaves create as the way in for outside code.
FWindowStream::FWindowStream(Key, FWindow* window, const QString& format, std::int64_t capacity)
    : FPaneStream(window ? window->ftc() : nullptr, format, capacity), myWindow(window) {}

fw::Ref<FWindowStream> FWindowStream::create(FWindow* window, const QString& format, std::int64_t capacity) {
    if (!window)
        throw fw::NilObjectException(QStringLiteral("A window stream needs a window."));
    auto stream = fw::Ref<FWindowStream>::make(Key{}, window, format, capacity);
    // The window must refer to the new stream, or IsOpen would answer false from the start.
    window->setItsWindowStream(stream);
    window->SetModeMenu(1);
    window->showWindow();
    return stream;
}

fw::Ref<FWindowStream> FWindowStream::create(const QString& title, const QString& format, std::int64_t capacity) {
    auto* window = new FWindow;
    fw::Ref<FWindowStream> stream = create(window, format, capacity);
    // Set on the window directly, because SetTitle ignores an empty title and this call is to
    // apply one too.
    window->setTitle(title);
    return stream;
}

// The cast holds because the constructor, which takes an FWindow, is where myWindow gets its
// window. The result is null once the window is gone, so callers test it each time.
FWindow* FWindowStream::window() const { return static_cast<FWindow*>(myWindow.get()); }

void FWindowStream::SetWindowSize(std::int64_t width, std::int64_t height) {
    if (FWindow* w = window())
        ExtendsU::PlaceWindow(w, int(width), int(height), true);
}

void FWindowStream::SetWindowSize(std::int64_t width, std::int64_t height, const QString& font, std::int64_t size,
                                  bool bold) {
    if (FWindow* w = window())
        w->WindowSize(int(width), int(height), font, double(size), bold);
}

void FWindowStream::SetWindowSize(std::int64_t width, std::int64_t height, const OStyle& style) {
    // The letter counts in either case and in any position: "b" and "IB" are both bold, "I" is
    // not.
    SetWindowSize(width, height, style.mFont, style.mSize, style.mStyle.contains(QLatin1Char('B'), Qt::CaseInsensitive));
}

void FWindowStream::SetTitle(const QString& title) {
    FWindow* w = window();
    if (w && !title.isEmpty())
        w->setTitle(title);
}

QString FWindowStream::GetTitle() const {
    FWindow* w = window();
    return w ? w->title() : QString();
}

// Compares identity, not just existence: when a second stream is created on the same window, the
// first one reports closed although the window is still there.
bool FWindowStream::IsOpen() const {
    FWindow* w = window();
    return w && w->itsWindowStream().get() == this;
}

} // namespace tv
