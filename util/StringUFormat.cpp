// Numbers to text and back, the character scanners, small text shapers and the
// measuring of text widths.
#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/core/Numbers.h"
#include "framework/core/RegEx.h"
#include "framework/core/Text.h"
#include "framework/core/TextMetrics.h"
#include "util/GeneralU.h"
#include "util/StringU.h"
#include "util/StringWidths.h"

namespace tv::StringU {

// ---------------------------------------------------------------------------
// numbers to text

QString NStr(double value, const QString& mask, const QString& pad) {
    const QString s = fw::format(value, mask);
    // The mask's length is the least width: a six-character mask with a four-character result puts
    // two pads in front. A longer result is not cut.
    const qsizetype k = mask.size() - s.size();
    return k > 0 ? pad.repeated(k) + s : s;
}

QString MakeDPFormat(int places, bool isSigned) {
    QString mask = isSigned ? QStringLiteral("-0") : QStringLiteral("0");
    // Three places give 0.000; zero or fewer give no decimal point at all, and more than
    // MaxDecimalPlaces are held at that limit.
    if (places > 0)
        mask += QLatin1Char('.') + QString(std::min(places, MaxDecimalPlaces), QLatin1Char('0'));
    return mask;
}

QString PadStr(const QString& text, qsizetype length, const QString& pad) {
    // An empty pad has to leave here, since prepending it would never end the loop below. A pad of
    // several characters can overshoot the length: four characters padded to 5 with two at a time
    // become 6.
    if (pad.isEmpty() || text.size() >= length)
        return text;
    QString s = text;
    while (s.size() < length)
        s.prepend(pad);
    return s;
}

QString OctStr(std::int64_t value, int width) { return PadStr(fw::oct(value), width, QStringLiteral("0")); }

QString HexStr(std::int64_t value, int width) {
    // The buffer below holds kMaxHex digits, so a greater width is padded as text instead.
    if (width > fw::kMaxHex)
        return PadStr(fw::hex(value), width, QStringLiteral("0"));
    char16_t digits[fw::kMaxHex];
    return QString(reinterpret_cast<const QChar*>(digits), fw::writeHex(value, width, digits));
}

QString BinStr(std::int64_t value, int width) { return PadStr(fw::bin(value), width, QStringLiteral("0")); }

QString Hex64(std::uint64_t value) { return fw::hex(std::int64_t(value)); }

QString SecsStr(double microseconds) {
    const double seconds = microseconds / 1000000.0;
    if (seconds >= 1)
        return fw::format(seconds, QStringLiteral("0.000")) + QStringLiteral(" sec");
    // The fewer digits before the point, the more after it: 250000 microseconds give 250.0 msec,
    // 45600 give 45.60 and 1500 give 1.500.
    const double ms = seconds * 1000.0;
    const QString mask = ms >= 100 ? QStringLiteral("0.0") : ms >= 10 ? QStringLiteral("0.00") : QStringLiteral("0.000");
    return fw::format(ms, mask) + QStringLiteral(" msec");
}

QString BooStr(bool flag, const QString& word) { return flag ? word : QStringLiteral("not ") + word; }

QString CountStr(std::int64_t count, const QString& one, const QString& many) {
    return QString::number(count) + QLatin1Char(' ') + (count == 1 ? one : many);
}

// ---------------------------------------------------------------------------
// text to numbers

namespace {

std::uint64_t hexPart(const QString& digits) {
    const double v = fw::val(QStringLiteral("&h") + digits);
    // Converting a negative double to an unsigned type is undefined in C++, so zero and below
    // answer 0 without the conversion.
    return v <= 0 ? 0 : std::uint64_t(v);
}

// The scanners below know the end of the text by an empty answer, so they test for it before they
// look at c[0].
QString charAt(const QString& text, qsizetype pos) { return fw::mid(text, pos, 1); }

} // namespace

std::uint64_t HexToUInt64(const QString& text) {
    // The digits are read in two parts because val answers a double, which is exact only to 53
    // bits; eight digits are 32 bits. For 100000000 the low part is 0 and the high part 1, giving
    // 4294967296.
    const std::uint64_t low = hexPart(fw::right(text, 8));
    if (text.size() <= 8)
        return low;
    const std::uint64_t high = hexPart(text.left(text.size() - 8));
    return low + (high << 32);
}

int CompareStrNumbers(const QString& a, const QString& b) {
    // Compared by value, so 10 comes after 9, and texts written differently but of equal value
    // answer 0.
    const double x = fw::val(a);
    const double y = fw::val(b);
    return x > y ? 1 : y > x ? -1 : 0;
}

bool IsPosNum(const QString& text, qsizetype& pos, std::int64_t& value) {
    value = 0;
    bool any = false;
    for (;;) {
        const QString c = charAt(text, pos);
        if (c.isEmpty() || c[0] < QLatin1Char('0') || c[0] > QLatin1Char('9'))
            break;
        // Saturates: digits past the 64-bit range keep the largest value.
        const int digit = c[0].unicode() - u'0';
        // The test comes before the multiplication because signed overflow is undefined. With
        // 922337203685477580 read so far, a 7 still fits exactly and an 8 saturates. The position
        // moves past the surplus digits all the same.
        value = value > (std::numeric_limits<std::int64_t>::max() - digit) / 10 ? std::numeric_limits<std::int64_t>::max()
                                                                                 : value * 10 + digit;
        ++pos;
        any = true;
    }
    return any;
}

void SkipSpaces(const QString& text, qsizetype& pos) {
    while (charAt(text, pos) == QLatin1String(" "))
        ++pos;
}

// Takes an optional minus, blanks after it, then digits: "- 5" gives -5. A plus sign or a leading
// blank is refused.
bool IsInteger(const QString& text, qsizetype& pos, std::int64_t& value) {
    const qsizetype start = pos;
    bool negative = false;
    if (charAt(text, pos) == QLatin1String("-")) {
        negative = true;
        ++pos;
        SkipSpaces(text, pos);
    }
    if (IsPosNum(text, pos, value)) {
        // IsPosNum never answers less than 0 or more than the largest value, so the negation
        // cannot overflow.
        if (negative)
            value = -value;
        return true;
    }
    // A minus without digits has already moved the position; putting it back lets the caller try
    // another reading from the same place.
    pos = start;
    value = 0;
    return false;
}

bool IsNumber(const QString& text, qsizetype& pos, double& value) {
    const qsizetype start = pos;
    std::int64_t whole = 0;
    if (!IsInteger(text, pos, whole))
        return false;
    // The sign comes from the text because it is lost in a whole part of 0: for -0.5 IsInteger
    // answers 0.
    const bool negative = charAt(text, start) == QLatin1String("-");
    double v = std::fabs(double(whole));
    // Digits after the point are optional, so "3." is 3 with the point consumed, while ".5" has
    // already failed for lack of a whole part.
    if (charAt(text, pos) == QLatin1String(".")) {
        ++pos;
        double scale = 1;
        double fraction = 0;
        for (;;) {
            const QString c = charAt(text, pos);
            if (c.isEmpty() || c[0] < QLatin1Char('0') || c[0] > QLatin1Char('9'))
                break;
            // The decimals are gathered as one whole number and divided once at the end: for 2.25,
            // fraction is 25 and scale 100.
            fraction = fraction * 10 + (c[0].unicode() - u'0');
            scale *= 10;
            ++pos;
        }
        v += fraction / scale;
    }
    value = negative ? -v : v;
    return true;
}

qsizetype Begins(const QString& text, const QString& prefix) {
    // Answers the 1-based position just after the prefix, or 0 when it does not match: a prefix of
    // three characters gives 4, an empty one 1.
    return fw::sameText(fw::left(text, prefix.size()), prefix) ? prefix.size() + 1 : 0;
}

// ---------------------------------------------------------------------------
// shaping

QString IndentStr(const QString& text, int count, const QString& indent) {
    return count > 0 ? indent.repeated(count) + text : text;
}

QString sCapitalize(const QString& text) {
    if (text.isEmpty())
        return text;
    return fw::uppercase(fw::left(text, 1)) + fw::mid(text, 2);
}

QString ExtractPattern(const QString& text, const QString& pattern) {
    // The added group holds what the pattern matched without the text skipped before it. Groups
    // inside the caller's own pattern therefore start at 2.
    fw::RegEx re(QStringLiteral(".*?(") + pattern + QLatin1Char(')'));
    const auto m = re.search(text);
    return m ? m->subExpressionString(1) : QString();
}

QList<QByteArray> GetBlocks(const QByteArray& data, const QList<quint32>& sizes) {
    QList<QByteArray> blocks;
    qsizetype pos = 0;
    for (quint32 s : sizes) {
        // There is one block for each size, even when the data runs out: five bytes with sizes 3,
        // 4 and 2 give blocks of 3, 2 and 0 bytes.
        blocks.append(pos < data.size() ? data.mid(pos, qsizetype(s)) : QByteArray());
        pos += qsizetype(s);
    }
    return blocks;
}

// ---------------------------------------------------------------------------
// measuring

void StringWidthSetup(const QString& fontName, int size, bool bold, bool italic, bool underline) {
    // This is a reference to the shared font, so the settings hold for every later measurement
    // made with it, not just the caller's next one.
    fw::TextFont& f = GeneralU::GraphicsW();
    f.name = fontName;
    f.size = double(float(size));
    f.bold = bold;
    f.italic = italic;
    f.underline = underline;
    // Reset so that spacing set directly by an earlier caller does not carry over.
    f.spacing = 0;
}

// The shared measuring font (callers may also set it directly); the
// process's measurer gives the width.
double TextWidth(const QString& text) { return fw::textMetrics().width(GeneralU::GraphicsW(), text); }

std::int64_t StringWidth(const QString& text) { return StringWidths()(text); }

// Both members are references, so the measurer and the font must outlive the object, and a change
// to that font shows in its next answer.
StringWidths::StringWidths() : metrics_(fw::textMetrics()), font_(GeneralU::GraphicsW()) {}

std::int64_t StringWidths::operator()(const QString& text) const {
    return fw::roundToInt64(metrics_.width(font_, text));
}

bool StringWidths::stretches(QStringView text, fw::StretchWidths& out) const {
    return metrics_.stretchWidths(font_, text, out);
}

} // namespace tv::StringU
