#pragma once
// The log's output stream until the log window exists: what is flushed to it
// is kept in memory (Text) and handed to an attached view, if any. The
// interface helper module holds the one log stream by reference
// (GeneralU::Log), so nothing is ever found by a window title.
#include <functional>

#include "text/OStream.h"

namespace tv {

class LogStream : public OStream {
public:
    LogStream(const QString& format, std::int64_t capacity) : OStream(format, capacity) {}

    QString className() const override { return QStringLiteral("LogStream"); }

    // Hands the buffered text to the view and keeps it.
    void Flush() override;

    // Everything flushed so far.
    const QString& Text() const { return text_; }
    // A view that shows the log (the log window); it gets each flushed text.
    std::function<void(const QString&)> view;

private:
    QString text_;
};

} // namespace tv
