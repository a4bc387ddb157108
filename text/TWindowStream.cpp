// The output stream of a plain text window.
#include "text/TWindowStream.h"

#include "framework/core/Text.h"
#include "text/OStyle.h"
#include "util/ExtendsU.h"

namespace tv {

TWindowStream::TWindowStream(Key, TextWindow* window, const QString& format, std::int64_t capacity)
    : EditPaneStream(window ? window->txt() : nullptr, format, capacity), myTextWindow(window) {}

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

TextWindow* TWindowStream::window() const { return static_cast<TextWindow*>(myTextWindow.get()); }

void TWindowStream::SetWindowSize(std::int64_t width, std::int64_t height) {
    if (TextWindow* w = window())
        ExtendsU::PlaceWindow(w, int(width), int(height), true);
}

void TWindowStream::SetWindowSize(std::int64_t width, std::int64_t height, const QString& font, std::int64_t size,
                                  bool bold) {
    if (TextWindow* w = window())
        w->WindowSize(int(width), int(height), font, double(size), bold);
}

void TWindowStream::SetWindowSize(std::int64_t width, std::int64_t height, const OStyle& style) {
    SetWindowSize(width, height, style.mFont, style.mSize, style.mStyle.contains(QLatin1Char('B'), Qt::CaseInsensitive));
}

void TWindowStream::SetTitle(const QString& title) {
    TextWindow* w = window();
    if (w && !title.isEmpty())
        w->setTitle(title);
}

QString TWindowStream::GetTitle() const {
    TextWindow* w = window();
    return w ? w->title() : QString();
}

bool TWindowStream::IsOpen() const {
    TextWindow* w = window();
    return w && w->itsWindowStream.get() == this;
}

} // namespace tv
