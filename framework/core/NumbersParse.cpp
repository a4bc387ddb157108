// val, str and the checked conversions to integers.
#include "framework/core/Numbers.h"
#include "framework/core/DecimalDigits.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace fw {

namespace {

bool isDigitIn(QChar c, int base) {
    const int v = c.isDigit() ? c.digitValue()
                  : (c.toLower() >= u'a' && c.toLower() <= u'f') ? c.toLower().unicode() - u'a' + 10
                                                                   : -1;
    return v >= 0 && v < base;
}

} // namespace

double val(QStringView s) {
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n && (s[i] == u' ' || s[i] == u'\t'))
        ++i;

    // Files hold mostly short numbers ("3", "-12", "417.25"): read them without
    // building a text for from_chars. Up to fifteen digits make an exact
    // integer, and one division by an exact power of ten rounds once, to the
    // double nearest the text, as from_chars does; "-0" gives -0.0 as there.
    // Anything longer, an exponent or a text without digits before the point
    // goes the long way.
    {
        static constexpr double kTens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const auto digitAt = [&s, n](qsizetype k) { return k < n && s[k] >= u'0' && s[k] <= u'9'; };
        qsizetype j = i;
        const bool negative = j < n && s[j] == u'-';
        if (j < n && (s[j] == u'-' || s[j] == u'+'))
            ++j;
        std::int64_t digits = 0;
        int count = 0;
        int places = 0;
        while (count < 15 && digitAt(j)) {
            digits = digits * 10 + (s[j++].unicode() - u'0');
            ++count;
        }
        if (count > 0 && j < n && s[j] == u'.') {
            ++j;
            while (count < 15 && digitAt(j)) {
                digits = digits * 10 + (s[j++].unicode() - u'0');
                ++count;
                ++places;
            }
        }
        const bool ends = !digitAt(j) && !(j < n && (s[j] == u'e' || s[j] == u'E'));
        if (count > 0 && ends) {
            const double v = double(digits) / kTens[places];
            return negative ? -v : v;
        }
    }

    if (i + 1 < n && s[i] == u'&') {
        const QChar kind = s[i + 1].toLower();
        const int base = kind == u'h' ? 16 : kind == u'o' ? 8 : kind == u'b' ? 2 : 0;
        if (base) {
            double v = 0;
            for (i += 2; i < n && isDigitIn(s[i], base); ++i)
                v = v * base + (s[i].isDigit() ? s[i].digitValue() : s[i].toLower().unicode() - u'a' + 10);
            return v;
        }
    }

    std::string text;
    if (i < n && (s[i] == u'+' || s[i] == u'-'))
        text += char(s[i++].unicode());
    bool digits = false;
    while (i < n && s[i] >= u'0' && s[i] <= u'9') {
        text += char(s[i++].unicode());
        digits = true;
    }
    if (i < n && s[i] == u'.') {
        text += '.';
        ++i;
        while (i < n && s[i] >= u'0' && s[i] <= u'9') {
            text += char(s[i++].unicode());
            digits = true;
        }
    }
    if (!digits)
        return 0;
    // An exponent counts only when digits follow it.
    if (i < n && (s[i] == u'e' || s[i] == u'E')) {
        qsizetype j = i + 1;
        std::string exp = "e";
        if (j < n && (s[j] == u'+' || s[j] == u'-'))
            exp += char(s[j++].unicode());
        bool expDigits = false;
        while (j < n && s[j] >= u'0' && s[j] <= u'9') {
            exp += char(s[j++].unicode());
            expDigits = true;
        }
        if (expDigits)
            text += exp;
    }
    const char* first = text.data();
    if (*first == '+')
        ++first;
    double v = 0;
    const auto [ptr, ec] = std::from_chars(first, text.data() + text.size(), v);
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves v alone on overflow or underflow.
        const bool negative = text[0] == '-';
        const bool tiny = text.find("e-") != std::string::npos;
        v = tiny ? 0.0 : std::numeric_limits<double>::infinity();
        return negative ? -v : v;
    }
    (void)ptr;
    return v;
}

namespace {
bool writtenWhole(double d) { return d == std::trunc(d) && std::fabs(d) < 1e15; }
// The shortest digits that read back to d (finite, not written whole).
QLatin1StringView shortestDigits(double d, char (&buf)[64]) {
    const auto res = std::to_chars(buf, buf + sizeof buf, d);
    return QLatin1StringView(buf, res.ptr - buf);
}
} // namespace

QString str(double d) {
    if (std::isnan(d))
        return QStringLiteral("NaN");
    if (std::isinf(d))
        return d < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (writtenWhole(d))
        return str(static_cast<std::int64_t>(d));
    char buf[64];
    return QString(shortestDigits(d, buf));
}

void appendNumber(QString& out, double d) {
    if (!std::isfinite(d)) {
        out += str(d);
    } else if (writtenWhole(d)) {
        appendDecimal(out, static_cast<std::int64_t>(d));
    } else {
        char buf[64];
        out += shortestDigits(d, buf);
    }
}

namespace {
// The texts of the small whole numbers, made once: counts and indexes turn
// into text far more often than other numbers, and a shared text costs no
// allocation.
constexpr int kSmallTexts = 1024;
const QString* smallTexts() {
    static const QString* const texts = [] {
        auto* t = new QString[kSmallTexts];  // never freed: used until the program ends
        for (int k = 0; k < kSmallTexts; ++k)
            t[k] = QString::number(k);
        return t;
    }();
    return texts;
}
} // namespace


// Digits are the same in every locale here, so they are written directly
// rather than through QString::number's locale machinery.
int writeDecimal(std::int64_t n, char16_t* out) { return digits::writeDecimal(n, out); }

void appendDecimal(QString& out, std::int64_t n) {
    char16_t buf[kMaxDecimal];
    out.append(reinterpret_cast<const QChar*>(buf), writeDecimal(n, buf));
}

QString str(std::int64_t n) {
    if (n >= 0 && n < kSmallTexts)
        return smallTexts()[n];
    char16_t buf[kMaxDecimal];
    const int len = writeDecimal(n, buf);
    return QString(reinterpret_cast<const QChar*>(buf), len);
}
QString str(int n) { return str(std::int64_t(n)); }

std::int64_t toInt64(double d) {
    if (std::isnan(d))
        return 0;
    // 2^63 is exactly representable; anything at or above it saturates.
    if (d >= 9223372036854775808.0)
        return std::numeric_limits<std::int64_t>::max();
    if (d < -9223372036854775808.0)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(d);
}

std::int32_t toInt32(double d) {
    if (std::isnan(d))
        return 0;
    if (d >= 2147483648.0)
        return std::numeric_limits<std::int32_t>::max();
    if (d <= -2147483649.0)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(d);
}

namespace {

// Where the digits and decimal marks of the number at the start of a typed
// text run, after blanks and a sign: [begin, end); and how many of each
// mark they hold.
struct TypedMarks {
    qsizetype begin = 0, end = 0;
    int points = 0, commas = 0;
};

TypedMarks typedMarks(QStringView s) {
    TypedMarks m;
    qsizetype i = 0;
    while (i < s.size() && (s[i] == u' ' || s[i] == u'\t'))
        ++i;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        ++i;
    m.begin = m.end = i;
    for (; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c == u'.')
            ++m.points;
        else if (c == u',')
            ++m.commas;
        else if (c < u'0' || c > u'9')
            break;
    }
    m.end = i;
    return m;
}

} // namespace

QString typedWithPoint(QStringView s) {
    QString out = s.toString();
    const TypedMarks m = typedMarks(s);
    if (m.commas == 1 && m.points == 0) {
        const qsizetype at = s.indexOf(u',', m.begin);
        const bool digitNear = (at > m.begin && s[at - 1].isDigit()) || (at + 1 < m.end && s[at + 1].isDigit());
        if (digitNear)
            out[at] = u'.';
    }
    return out;
}

double valTyped(QStringView s) { return val(typedWithPoint(s)); }

QString typedNumberRefusal(QStringView s, bool takesFraction) {
    const TypedMarks m = typedMarks(s);
    if (!takesFraction && m.points + m.commas == 1)
        return QStringLiteral("\u201C%1\u201D is not a whole number: this field takes whole numbers only.")
            .arg(s.trimmed().toString());
    if (m.points + m.commas <= 1)
        return {};
    return QStringLiteral("\u201C%1\u201D has more than one decimal mark: type the number with one point or comma "
                          "before its decimals, and no marks between its thousands.")
        .arg(s.trimmed().toString());
}

double roundHalfAway(double d) { return std::round(d); }

} // namespace fw
