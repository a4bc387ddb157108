// The log stream.
#include "text/LogStream.h"

#include "app/App.h"
#include "net/Style.h"
#include "text/OStyle.h"
#include "text/TWindowStream.h"

namespace tv {

TWindowStream* LogStream::openWindow() const {
    TWindowStream* w = window_.get();
    return w && w->IsOpen() ? w : nullptr;
}

void LogStream::attachWindow(const fw::Ref<TWindowStream>& window) {
    Flush();
    window_ = window;
    if (TWindowStream* w = openWindow(); w && !font_.isEmpty()) {
        QString letters;
        std::int64_t size = 0;
        Color color = 0;
        w->GetTextAll(letters, size, color);
        w->SetTextAll(letters_, size_ > 0 ? size_ : size, color_, font_);
    }
}

void LogStream::Flush() {
    const QString flushed = GetString(true);
    text_ += flushed;
    if (view && !flushed.isEmpty())
        view(flushed);
    if (TWindowStream* w = openWindow()) {
        w->Write(flushed);
        w->Flush();
    }
}

void LogStream::SetTextAll(const QString& letters, std::int64_t size, Color c, const QString& font) {
    Flush();
    letters_ = letters;
    size_ = size;
    color_ = c;
    font_ = App().EnsureFont(font);
    if (TWindowStream* w = openWindow())
        w->SetTextAll(letters_, size_, color_, font_);
}

void LogStream::SetTextStyle(const QString& letters) { SetTextAll(letters, size_, color_, font_); }
void LogStream::SetTextStyle(const Style& style) {
    const QString letters = (style.state & 1) ? QStringLiteral("B") : (style.state & 2) ? QStringLiteral("I") : QString();
    SetTextAll(letters, style.size, style.text().value(), style.font);
}

void LogStream::SetTextStyle(const OStyle& style) { SetTextAll(style.mStyle, style.mSize, style.mColor, style.mFont); }

void LogStream::SetBackColor(Color c) {
    if (TWindowStream* w = openWindow())
        w->SetBackColor(c);
}

void LogStream::SetTextSize(std::int64_t size) { SetTextAll(letters_, size, color_, font_); }
void LogStream::SetTextFont(const QString& font) { SetTextAll(letters_, size_, color_, font); }
void LogStream::SetTextColor(Color c) { SetTextAll(letters_, size_, c, font_); }

QString LogStream::GetTextAll(QString& letters, std::int64_t& size, Color& c) {
    letters = letters_;
    size = size_;
    c = color_;
    return font_;
}

void LogStream::Write(const QString& text, const QString& letters, std::int64_t size, Color c,
                      const QString& font) {
    WriteWithAttributes(text, letters, size, c, font);
}

void LogStream::Newln(std::int64_t size) {
    TWindowStream* w = openWindow();
    if (!w) {
        OStream::Newln(size);
        return;
    }
    Flush();
    text_ += Myeol;
    w->Newln(size);
}

void LogStream::SetChanged(bool changed) {
    if (TWindowStream* w = openWindow())
        w->SetChanged(changed);
}

void LogStream::Truncate(std::int64_t keep, std::int64_t slack, bool atLineEnd) {
    if (TWindowStream* w = openWindow())
        w->Truncate(keep, slack, atLineEnd);
}

} // namespace tv
