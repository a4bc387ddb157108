// The log stream, and the one log of the program.
#include "text/LogStream.h"

#include <memory>

#include <QGuiApplication>
#include <QThread>

#include "text/Style.h"
#include "util/GeneralUAlerts.h"
#include "util/OStyle.h"
#include "util/Settings.h"

namespace tv {

namespace GeneralU {

namespace {

std::unique_ptr<LogStream>& logStream() {
    static std::unique_ptr<LogStream> stream;
    return stream;
}

LogDestination& destination() {
    static LogDestination d = LogDestination::Automatic;
    return d;
}

bool wantsWindow() {
    // Windows need the window library and the widget application, and are
    // made on its thread only.
    QCoreApplication* app = QCoreApplication::instance();
    if (!gLogWindowMaker || !app || !app->inherits("QApplication") || QThread::currentThread() != app->thread())
        return false;
    switch (destination()) {
    case LogDestination::Window: return true;
    case LogDestination::Memory: return false;
    case LogDestination::Automatic: break;
    }
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// What the code below text/ writes to the log reaches this stream: put in
// place before main runs, so that no write of theirs goes elsewhere.
[[maybe_unused]] const bool logOutputInstalled = (gLogOutput = []() -> OStream& { return Log(); }, true);

} // namespace

void SetLogDestination(LogDestination d) { destination() = d; }

LogStream& Log() {
    std::unique_ptr<LogStream>& stream = logStream();
    if (!stream) {
        stream = std::make_unique<LogStream>(QStringLiteral("-0"), 1000);
        stream->SetTextFont(AppSettings().FontFW);
        // A size that reads at a glance: the log carries messages for the user.
        stream->SetTextSize(12);
    }
    // A log window the user closed is replaced by a new one at the next use.
    if (wantsWindow() && !stream->openWindow())
        stream->attachWindow(gLogWindowMaker());
    return *stream;
}

void CloseLog() { logStream().reset(); }

} // namespace GeneralU

OStream* LogStream::openWindow() const {
    OStream* w = window_.get();
    return w && w->IsOpen() ? w : nullptr;
}

void LogStream::ShowWindow() {
    Flush();
    if (OStream* w = openWindow())
        w->ShowWindow();
}

void LogStream::attachWindow(const fw::Ref<OStream>& window) {
    Flush();
    window_ = window;
    if (OStream* w = openWindow(); w && !mTextFont.isEmpty()) {
        QString letters;
        std::int64_t size = 0;
        Color color = 0;
        w->GetTextAll(letters, size, color);
        w->SetTextAll(mTextStyle, mTextSize > 0 ? mTextSize : size, mTextColor, mTextFont);
    }
}

void LogStream::Flush() { deliver(GetString(true), nullptr, QString()); }

void LogStream::Flush(const QString& text) {
    deliver(GetString(true), [&text](QString& kept) { kept += text; }, QString());
}

void LogStream::Flushln(const QString& text, bool unchanged) {
    FlushlnWith([&text](QString& kept) { kept += text; }, unchanged);
}

void LogStream::FlushlnWith(const std::function<void(QString&)>& writer, bool unchanged) {
    deliver(GetString(true), writer, Myeol);
    if (unchanged)
        SetChanged(false);
}

void LogStream::deliver(const QString& buffered, const std::function<void(QString&)>& writer,
                        const QString& end) {
    // The kept text takes the pieces one after the other; one piece of them
    // all is made only for a view or a window that shows it.
    const qsizetype start = text_.size();
    text_ += buffered;
    if (writer)
        writer(text_);
    text_ += end;
    if (!view && !openWindow())
        return;
    const QString flushed = text_.mid(start);
    if (view && !flushed.isEmpty())
        view(flushed);
    if (OStream* w = openWindow()) {
        w->Write(flushed);
        w->Flush();
    }
}

void LogStream::SetTextAll(const QString& letters, std::int64_t size, Color c, const QString& font) {
    Flush();
    mTextStyle = letters;
    mTextSize = size;
    mTextColor = c;
    mTextFont = AppSettings().EnsureFont(font);
    if (OStream* w = openWindow())
        w->SetTextAll(mTextStyle, mTextSize, mTextColor, mTextFont);
}

void LogStream::SetTextStyle(const QString& letters) { SetTextAll(letters, mTextSize, mTextColor, mTextFont); }
void LogStream::SetTextStyle(const Style& style) {
    SetTextAll(StyleLetters(style), style.size, style.text().value(), style.font);
}

void LogStream::SetTextStyle(const OStyle& style) { SetTextAll(style.mStyle, style.mSize, style.mColor, style.mFont); }

void LogStream::SetBackColor(Color c) {
    if (OStream* w = openWindow())
        w->SetBackColor(c);
}

void LogStream::SetTextSize(std::int64_t size) { SetTextAll(mTextStyle, size, mTextColor, mTextFont); }
void LogStream::SetTextFont(const QString& font) { SetTextAll(mTextStyle, mTextSize, mTextColor, font); }
void LogStream::SetTextColor(Color c) { SetTextAll(mTextStyle, mTextSize, c, mTextFont); }

void LogStream::Newln(std::int64_t size) {
    OStream* w = openWindow();
    if (!w) {
        OStream::Newln(size);
        return;
    }
    Flush();
    text_ += Myeol;
    w->Newln(size);
}

void LogStream::SetChanged(bool changed) {
    if (OStream* w = openWindow())
        w->SetChanged(changed);
}

void LogStream::Truncate(std::int64_t keep, std::int64_t slack, bool atLineEnd) {
    if (OStream* w = openWindow())
        w->Truncate(keep, slack, atLineEnd);
}

} // namespace tv
