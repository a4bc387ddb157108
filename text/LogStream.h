#pragma once
// The log's output stream. What is flushed to it is kept in memory (Text),
// handed to an attached view, if any, and written into the log window when
// one is attached and still open. The interface helper module holds the one
// log stream by reference (GeneralU::Log) and attaches the log window to it,
// so nothing is ever found by a window title. The log window's stream is
// any output stream with a target (the plain text window's, made by the
// window library); the log only writes to it.
//
// The pending text attributes (letters, size, colour, font) are the log's
// own: a log window attached later takes them, and each change flushes
// first, so every run keeps the attributes it was written in.
#include <functional>

#include "framework/core/Ref.h"
#include "text/AttributeStream.h"

namespace tv {

class LogStream;

namespace GeneralU {

// The log stream: made on first use (number format "-0", the fixed-width font
// at size 12) and held by reference until CloseLog, so nothing else (a user's
// window or file called "Log") is ever taken for it. It keeps its text in
// memory and, where the log window is wanted, writes into that window too: a
// plain text window titled "Log" (made through GeneralU::gLogWindowMaker),
// opened at the first use and again at the first use after the user closed
// it. The code below text/ writes to the same stream (GeneralU::LogOutput).
// Main thread only.
LogStream& Log();
// Drops the log stream (the log window stays on screen, no longer written
// to); the next Log() starts a new one.
void CloseLog();
// Where the log goes besides memory: Automatic writes into the log window
// when the program has a display (not on the offscreen or minimal
// platforms, so tests and headless runs stay in memory); Window always;
// Memory never.
enum class LogDestination { Automatic, Memory, Window };
void SetLogDestination(LogDestination d);

} // namespace GeneralU

class LogStream : public AttributeStream {
public:
    LogStream(const QString& format, std::int64_t capacity) : AttributeStream(format, capacity) {}

    QString className() const override { return QStringLiteral("LogStream"); }

    using OStream::Flush;
    using OStream::Flushln;
    using AttributeStream::SetTextStyle;
    using AttributeStream::Write;

    // Keeps the buffered text, hands it to the view and to the open log window.
    void Flush() override;
    // The same with the text after what is buffered, in one piece; the text
    // is kept as it is rather than passed through the buffer's bytes, which
    // for a long listing cost as much as making it.
    void Flush(const QString& text) override;
    void Flushln(const QString& text, bool unchanged) override;
    // The same with a text the writer appends to the kept text in place: a
    // long listing is then never made apart and copied.
    void FlushlnWith(const std::function<void(QString&)>& writer, bool unchanged);
    void SetTextStyle(const QString& letters) override;
    void SetTextStyle(const Style& style) override;
    void SetTextStyle(const OStyle& style) override;
    void SetBackColor(Color c) override;
    void SetTextSize(std::int64_t size) override;
    void SetTextFont(const QString& font) override;
    void SetTextColor(Color c) override;
    // Each change goes through SetTextAll, so the font is made sure of again
    // and an open log window takes all four.
    void SetTextAll(const QString& letters, std::int64_t size, Color c, const QString& font) override;
    void Newln(std::int64_t size) override;
    void SetChanged(bool changed) override;
    // Bounds the log window's text; the text kept in memory is not cut.
    void Truncate(std::int64_t keep, std::int64_t slack, bool atLineEnd) override;

    // Everything flushed so far.
    const QString& Text() const { return text_; }
    // A view that shows the log; it gets each flushed text.
    std::function<void(const QString&)> view;

    // The log window's stream; what was flushed before is not copied into it.
    void attachWindow(const fw::Ref<OStream>& window);
    const fw::Ref<OStream>& window() const { return window_; }
    // The attached window stream while its window is open; null otherwise.
    OStream* openWindow() const;
    // Brings the open log window to the front: it holds a message the user
    // must see. Nothing without one.
    void ShowWindow() override;

private:
    void deliver(const QString& buffered, const std::function<void(QString&)>& writer, const QString& end);

    QString text_;
    fw::Ref<OStream> window_;
};

} // namespace tv
