#pragma once
// An output stream that keeps what it flushes, so a test reads a whole
// report, flushes included.
#include <QString>

#include "text/OStream.h"

namespace tvtest {

class RecordingStream : public tv::OStream {
public:
    explicit RecordingStream(const QString& format) : tv::OStream(format, 1000) { Seteol(QStringLiteral("\n")); }
    void Flush() override {
        flushed_ += tv::OStream::GetString(true);
        tv::OStream::Flush();
    }
    // Everything written so far; the record starts again.
    QString text() {
        const QString all = flushed_ + tv::OStream::GetString(true);
        flushed_.clear();
        return all;
    }

private:
    QString flushed_;
};

} // namespace tvtest
