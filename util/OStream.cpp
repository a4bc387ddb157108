// The base output stream: a growable UTF-8 buffer with number masks.
#include "util/OStream.h"

#include <cstring>

#include "framework/core/Text.h"
#include "util/OStyle.h"
#include "util/GeneralU.h"
#include "util/Settings.h"
#include "util/StringU.h"

namespace tv {

namespace {

// The system line end; LF when start-up has not set it yet.
QString systemEol() { return GeneralU::gEOL.isEmpty() ? QStringLiteral("\n") : GeneralU::gEOL; }

} // namespace

// Collects text as UTF-8 in a growing buffer, with numbers shaped by the current masks. Strings,
// numbers, dictionaries and other streams all pass through Write(text) to appendBytes, and
// GetString reads the result back. `data` is the room and `length` the part in use, so emptying
// the stream only resets `length`. Here in the base, styles have no effect on the text. The
// constructor sets the masks and the line end that the later calls rely on.
OStream::OStream(const QString& format, std::int64_t capacity) {
    data.resize(qsizetype(std::max<std::int64_t>(capacity, 0)));
    // Derived streams that keep their own masks set them again in their
    // constructors: no override runs from here.
    OStream::SetFormat(format);
    Myeol = systemEol();
}

// ---------------------------------------------------------------------------
// buffer and lines

void OStream::Flush() { length = 0; }

// Doubles the whole need rather than adding just enough, so many small writes seldom resize: with
// 90 of 100 bytes used, 20 more give 220. Only the room changes; `length` is left to the caller.
void OStream::MakeRoomFor(std::int64_t n) {
    if (data.size() < length + n)
        data.resize(qsizetype(2 * (length + n)));
}

void OStream::appendBytes(const QByteArray& bytes) {
    const std::int64_t n = bytes.size();
    if (n == 0)
        return;
    MakeRoomFor(n);
    // The target address is taken after MakeRoomFor, because a resize can move the buffer.
    std::memcpy(data.data() + length, bytes.constData(), size_t(n));
    // Counts bytes, not characters: "é" adds two.
    length += n;
}

void OStream::Write(const QString& text) { appendBytes(text.toUtf8()); }

// Text and line end go out joined, in a single Write.
void OStream::Writeln(const QString& text) { Write(text + Myeol); }

void OStream::Writeln() { Write(Myeol); }

void OStream::Newln(std::int64_t size) {
    (void)size;
    Writeln();
}

void OStream::Repeat(std::int64_t n, const QString& text) {
    for (std::int64_t i = 0; i < n; ++i)
        Write(text);
}

void OStream::WritelnNotEmpty(const QString& text) {
    if (!text.isEmpty())
        Writeln(text);
}

// The string is a decoded copy, so it outlives the buffer's later changes. Clearing keeps the room
// already allocated for the next text.
QString OStream::GetString(bool clear) {
    const QString s = QString::fromUtf8(data.constData(), qsizetype(length));
    if (clear)
        length = 0;
    return s;
}

// Moves the text rather than copying it: the other stream is empty afterwards.
void OStream::Write(OStream& other) {
    Write(other.GetString(true));
    other.Flush();
}

void OStream::Writeln(OStream& other) {
    Write(other.GetString(true) + Myeol);
    other.Flush();
}

// The text has to be written first, since it belongs to what Flush ends; text written afterwards
// starts at the front of the buffer.
void OStream::Flush(const QString& text) {
    Write(text);
    Flush();
}

void OStream::Flushln(bool unchanged) { Flushln(QString(), unchanged); }

void OStream::Flushln(const QString& text, bool unchanged) {
    Writeln(text);
    Flush();
    if (unchanged)
        SetChanged(false);
}

// ---------------------------------------------------------------------------
// numbers

void OStream::SetFormat(const QString& format) {
    MyFormat = format;
    // The integer mask is as long as the number mask, so whole numbers line up with decimals:
    // "##0.00" gives "#####0". A mask of one character or none gives "0". WriteString takes its
    // field width from this mask too, so every change of format must pass through here.
    IFormat = format.size() < 2 ? QStringLiteral("0") : QString(format.size() - 1, QLatin1Char('#')) + QLatin1Char('0');
}

void OStream::Write(double number) { Write(number, MyFormat); }

void OStream::Writeln(double number) { Writeln(number, MyFormat); }

// The written form of a number comes from NStr, and the Write and Writeln overloads for numbers
// all lead here.
void OStream::Write(double number, const QString& mask) { Write(StringU::NStr(number, mask, QStringLiteral(" "))); }

void OStream::Writeln(double number, const QString& mask) {
    Write(number, mask);
    Writeln();
}

// The number travels as a double, which is exact for whole numbers up to 2^53.
void OStream::WriteInteger(std::int64_t n) { Write(double(n), IFormat); }

void OStream::WriteIntegerln(std::int64_t n) {
    WriteInteger(n);
    Write(systemEol());
}

void OStream::WriteString(const QString& text) { WriteString(text, 0); }

// Sets text to the right in a field as wide as the integer mask, widened or narrowed by `extra`.
// In a field of 6, "abc" gets three blanks before it, while "abcdefgh" is cut to its right end,
// "cdefgh", so that the columns after it stay in place. A field of zero or less writes nothing of
// a longer text.
void OStream::WriteString(const QString& text, std::int64_t extra) {
    const std::int64_t field = extra + IFormat.size();
    const std::int64_t pad = field - text.size();
    if (pad >= 0)
        Write(QString(qsizetype(pad), QLatin1Char(' ')) + text);
    else
        Write(fw::right(text, qsizetype(std::max<std::int64_t>(field, 0))));
}

void OStream::Write(const fw::Ref<fw::Dictionary>& dict) {
    // Each entry takes one line of the form position, colon, key=value, with positions counted
    // from 0.
    for (qsizetype i = 0; i < dict->count(); ++i)
        Writeln(StringU::NStr(double(i), QStringLiteral("###0"), QStringLiteral(" ")) + QStringLiteral(": ")
                + dict->key(i).toString() + QLatin1Char('=') + dict->valueAt(i).toString());
}

// ---------------------------------------------------------------------------
// styled output

void OStream::SetTextAll(const QString& letters, std::int64_t size, Color c, const QString& font) {
    (void)letters;
    (void)size;
    (void)c;
    (void)font;
}

QString OStream::GetTextAll(QString& letters, std::int64_t& size, Color& c) {
    (void)letters;
    (void)size;
    (void)c;
    // The three reference arguments are left as they came, so a caller must give them starting
    // values.
    return QString();
}

void OStream::Write(const QString& text, const QString& letters, std::int64_t size, Color c, const QString& font) {
    (void)letters;
    (void)size;
    (void)c;
    (void)font;
    // The attributes are dropped and the plain text still arrives.
    Write(text);
}

void OStream::WriteWithAttributes(const QString& text, const QString& letters, std::int64_t size, Color c,
                                  const QString& font) {
    QString savedLetters;
    std::int64_t savedSize = 0;
    Color savedColor = 0;
    // The attributes in force are read before the new ones are set and put back after the text, so
    // the change covers this text alone. The size and colour start at 0 because GetTextAll need
    // not fill them.
    const QString savedFont = GetTextAll(savedLetters, savedSize, savedColor);
    SetTextAll(letters, size, c, font);
    Write(text);
    SetTextAll(savedLetters, savedSize, savedColor, savedFont);
}

void OStream::Write(const QString& text, const OStyle& style) {
    // Unpacks the style and hands over to the overload with separate attributes.
    Write(text, style.mStyle, style.mSize, style.mColor, style.mFont);
}

void OStream::StyleHead(const QString& text, bool blankLine) {
    // Font, size and letters are set before the text so that they apply to it, and they are not
    // restored: what follows keeps the heading's look until another call such as StyleData changes
    // it.
    SetTextFont(AppSettings().Font);
    SetTextSize(11);
    SetTextStyle(QStringLiteral("B"));
    if (!text.isEmpty())
        Writeln(text);
    if (blankLine)
        Writeln();
}

void OStream::StyleData(const QString& text, bool blankLine) {
    // Sets all three attributes, the empty style included, so that nothing of an earlier StyleHead
    // remains. An empty text writes no line, yet `blankLine` still adds one.
    SetTextFont(AppSettings().FontFW);
    SetTextSize(9);
    SetTextStyle(QString());
    if (!text.isEmpty())
        Writeln(text);
    if (blankLine)
        Writeln();
}

void OStream::addCharacterStyle(const QString& name, const QList<Pair>& attributes) {
    (void)name;
    (void)attributes;
}

void OStream::addParagraphStyle(const QString& name, const QList<Pair>& attributes) {
    (void)name;
    (void)attributes;
}

void OStream::ensureCharacterStyle(const QString& name, const QList<Pair>& attributes) {
    (void)name;
    (void)attributes;
}

void OStream::ensureParagraphStyle(const QString& name, const QList<Pair>& attributes) {
    (void)name;
    (void)attributes;
}

void OStream::write(const QString& text, const QString& characterStyle, const QString& letters) {
    (void)characterStyle;
    (void)letters;
    // Style names carry no meaning in this plain buffer, so only the text is kept.
    Write(text);
}

void OStream::WriteParagraph(const QString& paragraphStyle, const QString& text) {
    (void)paragraphStyle;
    (void)text;
}

// ---------------------------------------------------------------------------
// target operations

void OStream::SetWindowSize(std::int64_t width, std::int64_t height) {
    (void)width;
    (void)height;
}

void OStream::SetWindowSize(std::int64_t a, std::int64_t b, const QString& c, std::int64_t d) {
    (void)a;
    (void)b;
    (void)c;
    (void)d;
}

void OStream::Truncate(std::int64_t keep, std::int64_t slack, bool atLineEnd) {
    (void)keep;
    (void)slack;
    (void)atLineEnd;
}

} // namespace tv
