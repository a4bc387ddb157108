#pragma once
// An output stream that keeps what it flushes, so a test reads a whole
// report, flushes included.
#include <QString>
#include <QStringList>

#include "util/OStream.h"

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

// An output stream that writes down its styled output, a line per paragraph:
// "<Body>" for a paragraph in that style (its text after it), "{Class B}"
// before a run in that character style and modifier, "{+}" before a plain
// run; other text as it stands, a line end shown as a backslash and "n";
// "<changed 0>" when the target is marked unchanged.
class StyledRecordingStream : public tv::OStream {
public:
    StyledRecordingStream() : tv::OStream(QStringLiteral("-0"), 1000) { Seteol(QStringLiteral("\n")); }
    void Flush() override { append(tv::OStream::GetString(true).replace(QLatin1Char('\n'), QStringLiteral("\\n"))); }
    void write(const QString& text, const QString& style, const QString& letters) override {
        Flush();
        append(QLatin1Char('{') + style + (letters.isEmpty() ? QString() : QLatin1Char(' ') + letters) +
               QLatin1Char('}') + text);
    }
    void WriteParagraph(const QString& style, const QString& text) override {
        Flush();
        lines_ << QLatin1Char('<') + style + QLatin1Char('>') + text;
    }
    void SetChanged(bool changed) override { append(QStringLiteral("<changed %1>").arg(int(changed))); }
    QStringList lines() {
        Flush();
        return lines_;
    }

private:
    void append(const QString& text) {
        if (text.isEmpty())
            return;
        if (lines_.isEmpty())
            lines_ << QString();
        lines_.last() += text;
    }
    QStringList lines_;
};

} // namespace tvtest
