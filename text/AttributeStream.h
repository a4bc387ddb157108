#pragma once
// The pending text attributes of a stream whose target draws them (a plain
// or a formatted pane, the log): style letters, size, colour and font. Every
// change flushes first, so the text written so far reaches the target in the
// attributes it was written in; fonts pass through App::EnsureFont. The
// subclass's Flush hands the buffer on in the pending attributes.
//
//   out.SetTextSize(12);          // Flush(), then mTextSize = 12
//   out.Write("Total", "B", 12, 0, "sans-serif");   // at once, then the pending ones again
#include <cstdint>

#include <QString>

#include "util/OStream.h"

namespace tv {

class AttributeStream : public OStream {
public:
    QString className() const override { return QStringLiteral("AttributeStream"); }

    using OStream::SetTextStyle;
    using OStream::Write;

    void SetTextStyle(const QString& letters) override;
    // "B" for a bold node type, else "I" for an italic one, else plain; its
    // size, text colour and font.
    void SetTextStyle(const Style& style) override;
    void SetTextStyle(const OStyle& style) override;
    void SetTextSize(std::int64_t size) override;
    void SetTextFont(const QString& font) override;
    void SetTextColor(Color c) override;
    void SetTextAll(const QString& letters, std::int64_t size, Color c, const QString& font) override;
    // The pending attributes; does not flush.
    QString GetTextAll(QString& letters, std::int64_t& size, Color& c) override;
    // The text in these attributes, leaving the pending ones as they were.
    void Write(const QString& text, const QString& letters, std::int64_t size, Color c,
               const QString& font) override;

protected:
    AttributeStream(const QString& format, std::int64_t capacity) : OStream(format, capacity) {}
    // The letters a net node type gives: "B" when bold, else "I" when italic.
    static QString StyleLetters(const Style& style);
    // The letter is among the style letters, in either case.
    static bool HasLetter(const QString& letters, char letter) {
        return letters.contains(QLatin1Char(letter), Qt::CaseInsensitive);
    }

    QString mTextStyle;
    std::int64_t mTextSize = 0;
    QString mTextFont;
    Color mTextColor = 0;
};

} // namespace tv
