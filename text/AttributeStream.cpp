// The pending text attributes of the pane streams.
#include "text/AttributeStream.h"

#include "util/OStyle.h"
#include "text/Style.h"
#include "util/Settings.h"

namespace tv {

// Bit 1 is tested before bit 2, so a state of 3 gives "B" alone, 2 gives "I" and 4 gives an empty
// string.
QString AttributeStream::StyleLetters(const Style& style) {
    return (style.state & 1) ? QStringLiteral("B") : (style.state & 2) ? QStringLiteral("I") : QString();
}

void AttributeStream::SetTextStyle(const QString& letters) {
    Flush();
    mTextStyle = letters;
}

void AttributeStream::SetTextStyle(const Style& style) {
    Flush();
    mTextStyle = StyleLetters(style);
    mTextSize = style.size;
    mTextColor = style.text().value();
    mTextFont = AppSettings().EnsureFont(style.font);
}

void AttributeStream::SetTextStyle(const OStyle& style) {
    Flush();
    mTextStyle = style.mStyle;
    mTextSize = style.mSize;
    mTextColor = style.mColor;
    mTextFont = AppSettings().EnsureFont(style.mFont);
}

// The size is stored without a range check; LogStream::attachWindow takes 0 or less to mean that
// no size was set.
void AttributeStream::SetTextSize(std::int64_t size) {
    Flush();
    mTextSize = size;
}

// What EnsureFont returns is kept, not the name passed in, so GetTextAll may give back another
// font than the caller set.
void AttributeStream::SetTextFont(const QString& font) {
    Flush();
    mTextFont = AppSettings().EnsureFont(font);
}

void AttributeStream::SetTextColor(Color c) {
    Flush();
    mTextColor = c;
}

// One flush covers all four changes; it must come before the first assignment, or buffered text
// would go out with part of the new attributes.
void AttributeStream::SetTextAll(const QString& letters, std::int64_t size, Color c, const QString& font) {
    Flush();
    mTextStyle = letters;
    mTextSize = size;
    mTextColor = c;
    mTextFont = AppSettings().EnsureFont(font);
}

// The font is the return value, the other three come back through the references.
QString AttributeStream::GetTextAll(QString& letters, std::int64_t& size, Color& c) {
    letters = mTextStyle;
    size = mTextSize;
    c = mTextColor;
    return mTextFont;
}

void AttributeStream::Write(const QString& text, const QString& letters, std::int64_t size, Color c,
                            const QString& font) {
    WriteWithAttributes(text, letters, size, c, font);
}

} // namespace tv
