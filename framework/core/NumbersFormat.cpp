// format with number masks, and hex / oct / bin.
//
// A mask is read once into its parts (digit places before and after the point,
// sign places, literal text, exponent), the value is turned into decimal digits
// and rounded in decimal, and the parts are then written in mask order. Files
// are written one number after another with the same mask, so the last mask
// read is kept.
#include "framework/core/Numbers.h"
#include "framework/core/NumberWriter.h"
#include "framework/core/DecimalDigits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace fw {

namespace {

// A non-negative decimal number: 0.d1d2d3... x 10^pointPos, i.e. pointPos
// digits stand before the decimal point (none when pointPos <= 0, leading
// zeros implied when it is negative). An empty digit string is zero.
struct Decimal {
    std::string digits;
    int pointPos = 0;

    bool isZero() const { return digits.find_first_not_of('0') == std::string::npos; }
};

// The digits of a scientific text "d.ddde+XX" (or "de+XX" without a point) of
// n characters, trailing zeros dropped. The text need not end in a NUL
// (to_chars writes none), so the exponent is read within the n characters.
Decimal fromScientific(const char* buf, int n) {
    Decimal r;
    int i = 0;
    for (; i < n && buf[i] != 'e'; ++i)
        if (buf[i] >= '0' && buf[i] <= '9')
            r.digits += buf[i];
    int exp10 = 0;
    if (i < n) {
        const char* e = buf + i + 1;
        if (e < buf + n && *e == '+')
            ++e;
        std::from_chars(e, buf + n, exp10);
    }
    r.pointPos = exp10 + 1;
    while (r.digits.size() > 1 && r.digits.back() == '0')
        r.digits.pop_back();
    return r;
}

// The decimal digits of |d|. Below 1e15 the value is first taken to 15
// significant digits, the precision a double carries reliably: this removes the
// noise of binary fractions, so 2.675 (stored as 2.67499999...) rounds as
// written. Larger values use the shortest text that reads back to the same
// double, which keeps whole numbers exact.
//
// The shortest text is also the 15-digit one whenever it has no more than 15
// digits: it lies within half a unit in the last binary place of the value,
// which is less than half a unit in the fifteenth decimal place, so rounding
// the value to 15 digits gives it back. Only longer texts, and subnormal
// values (whose last binary place is far coarser), need the slower rounding to
// 15 digits (to_chars with a precision writes the digits of printf's "%.14e").
Decimal toDecimal(double d) {
    const double a = std::fabs(d);
    if (a == 0)
        return {};
    char buf[64];
    if (a < 1e15 && a == std::trunc(a)) {
        // A whole number below 1e15 is exactly its own digits.
        const auto res = std::to_chars(buf, buf + sizeof buf, std::int64_t(a));
        Decimal r;
        r.digits.assign(buf, res.ptr);
        r.pointPos = int(r.digits.size());
        while (r.digits.size() > 1 && r.digits.back() == '0')
            r.digits.pop_back();
        return r;
    }
    char* end = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific).ptr;
    if (a < 1e15) {
        const auto mantissa = std::find(buf, end, 'e') - buf;   // "d.ddd" or "d"
        const auto digits = mantissa > 1 ? mantissa - 1 : mantissa;
        if (digits > 15 || a < std::numeric_limits<double>::min())
            end = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 14).ptr;
    }
    return fromScientific(buf, int(end - buf));
}

// Keeps `keep` leading digits, rounding the rest half away from zero (the value
// is a magnitude, so "away from zero" is "up"). A carry out of the first digit
// adds one place before the point.
void roundDigits(Decimal& v, int keep) {
    if (keep < 0) {
        v.digits.clear();
        return;
    }
    if (keep >= int(v.digits.size()))
        return;
    const bool up = v.digits[size_t(keep)] >= '5';
    v.digits.resize(size_t(keep));
    if (!up)
        return;
    int j = keep - 1;
    while (j >= 0 && v.digits[size_t(j)] == '9')
        v.digits[size_t(j--)] = '0';
    if (j >= 0) {
        ++v.digits[size_t(j)];
    } else {
        v.digits.insert(v.digits.begin(), '1');
        ++v.pointPos;
    }
}

// The digit at 0-based place `k` counted from the first digit (0 past the end).
char digitAt(const Decimal& v, int k) {
    return k >= 0 && k < int(v.digits.size()) ? v.digits[size_t(k)] : '0';
}

struct Mask {
    enum class Kind { Literal, Sign, SignAlways, IntDigits, Point, FracDigits, Exponent };
    struct Part {
        Kind kind;
        QString text; // literal text; the exponent letter for Exponent
    };
    std::vector<Part> parts;
    int intPlaces = 0;    // "0" and "#" before the point
    int intRequired = 0;  // places from the first "0" before the point on
    int intZeros = 0;     // "0" places before the point
    int fracPlaces = 0;   // "0" and "#" after the point
    int fracRequired = 0; // places up to the last "0" after the point
    bool grouping = false;
    bool percent = false;
    bool exponent = false;
    // The exponent's own sign and digit places.
    enum class ExpSign { Negative, Always } expSign = ExpSign::Always;
    int expRequired = 2;
    // The places after the point of a plain mask: an optional leading "-",
    // one required digit place, then, if any, the point and required places
    // only ("0", "-0", "-0.00", as grid files write their values); -1 for
    // any other mask.
    int plainPlaces = -1;
};

Mask parseMask(const QString& mask) {
    Mask m;
    using K = Mask::Kind;
    auto literal = [&](QChar c) {
        if (!m.parts.empty() && m.parts.back().kind == K::Literal)
            m.parts.back().text += c;
        else
            m.parts.push_back({K::Literal, QString(c)});
    };
    auto addOnce = [&](K kind) {
        for (const auto& p : m.parts)
            if (p.kind == kind)
                return;
        m.parts.push_back({kind, {}});
    };
    bool afterPoint = false;
    bool seenZero = false;
    const qsizetype n = mask.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = mask[i];
        if (c == u'0' || c == u'#') {
            if (afterPoint) {
                ++m.fracPlaces;
                if (c == u'0')
                    m.fracRequired = m.fracPlaces;
                addOnce(K::FracDigits);
            } else {
                ++m.intPlaces;
                if (c == u'0') {
                    seenZero = true;
                    ++m.intZeros;
                }
                if (seenZero)
                    ++m.intRequired;
                addOnce(K::IntDigits);
            }
        } else if (c == u'.' && !afterPoint) {
            afterPoint = true;
            m.parts.push_back({K::Point, {}});
        } else if (c == u',') {
            if (!afterPoint)
                m.grouping = true;
        } else if (c == u'-') {
            m.parts.push_back({K::Sign, {}});
        } else if (c == u'+') {
            m.parts.push_back({K::SignAlways, {}});
        } else if (c == u'%') {
            m.percent = true;
            literal(c);
        } else if ((c == u'E' || c == u'e') && m.intPlaces + m.fracPlaces > 0
                   && (i + 1 == n || QStringLiteral("+-0#").contains(mask[i + 1]))) {
            // The rest of the mask is the exponent: an optional sign, then its
            // digit places; a bare "E" writes a sign and at least two digits.
            m.exponent = true;
            m.parts.push_back({K::Exponent, QString(c)});
            qsizetype j = i + 1;
            if (j < n && (mask[j] == u'+' || mask[j] == u'-')) {
                m.expSign = mask[j] == u'+' ? Mask::ExpSign::Always : Mask::ExpSign::Negative;
                ++j;
                m.expRequired = 1;
            }
            int places = 0, zeros = 0;
            while (j < n && (mask[j] == u'0' || mask[j] == u'#')) {
                ++places;
                if (mask[j] == u'0')
                    ++zeros;
                ++j;
            }
            if (places > 0)
                m.expRequired = std::max(1, zeros);
            for (; j < n; ++j)
                literal(mask[j]);
            break;
        } else {
            literal(c);
        }
    }
    // Digits before the point are written even when the mask has no places
    // there (".00" writes 12.5 as "12.50"): they go just before the point.
    if (m.intPlaces == 0) {
        for (size_t k = 0; k < m.parts.size(); ++k) {
            if (m.parts[k].kind == K::Point) {
                m.parts.insert(m.parts.begin() + qsizetype(k), {K::IntDigits, {}});
                break;
            }
        }
    }
    const size_t first = !m.parts.empty() && m.parts[0].kind == K::Sign ? 1 : 0;
    const bool plain = !m.grouping && !m.percent && !m.exponent && m.intPlaces == 1 && m.intRequired == 1 &&
                       m.fracRequired == m.fracPlaces && m.fracPlaces <= 9 && first < m.parts.size() &&
                       m.parts[first].kind == K::IntDigits;
    if (plain && m.fracPlaces == 0 && m.parts.size() == first + 1)
        m.plainPlaces = 0;
    else if (plain && m.fracPlaces > 0 && m.parts.size() == first + 3 && m.parts[first + 1].kind == K::Point &&
             m.parts[first + 2].kind == K::FracDigits)
        m.plainPlaces = m.fracPlaces;
    return m;
}

std::string groupDigits(const std::string& digits) {
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

// The parts of the mask, read again only when the mask differs from the last.
const Mask& maskOf(const QString& mask) {
    thread_local QString lastText;
    thread_local Mask last;
    thread_local bool read = false;
    // A copy of the same text shares its characters: the common case of one
    // mask over many values costs no comparison.
    const bool same = read && ((lastText.constData() == mask.constData() && lastText.size() == mask.size()) ||
                               lastText == mask);
    if (!same) {
        last = parseMask(mask);
        lastText = mask;
        read = true;
    }
    return last;
}

// std::nearbyint of x >= 0 in the default rounding (to nearest, ties to
// even), without a library call: below 2^52 adding and taking away 2^52
// leaves the nearest whole number; from there on every double is whole.
inline double nearestWhole(double x) {
    constexpr double kWhole = 4503599627370496.0;   // 2^52
    if (!(x < kWhole))
        return x;
    return (x + kWhole) - kWhole;   // the build keeps the two steps apart (no fast math)
}

// A value of a plain mask written straight from the integer N = |d| * 10^p
// (p places after the point), when N has at most fifteen digits and N / 10^p
// reads back as |d|. That decimal then lies within half a unit in the last
// binary place of |d|, less than half a unit in its fifteenth significant
// digit, and is a multiple of that unit (N < 10^15 means 10^-p is one), so it
// is the value taken to 15 digits that the general path starts from, and it
// needs no rounding to p places. Also when N is below 10^13 and |d| * 10^p
// lies within a quarter of N: the value taken to 15 digits is then within
// 0.005 of it in units of 10^-p, so the general path's rounding to p places
// gives N too. That is every value rounded to p places as a construct
// rounds, by multiplying by 10^-p, which lands next to N / 10^p as often as
// on it. The end of the text, or nullptr (nothing written) otherwise;
// `sign` writes a "-" before a negative number.
char16_t* writePlain(double d, int places, bool sign, char16_t* to) {
    static constexpr double kTens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    const double a = std::fabs(d);
    // A whole number of one digit with no places, as most ratings are.
    if (places == 0 && a < 10 && a == double(int(a))) {
        if (d < 0 && a != 0 && sign)
            *to++ = u'-';
        *to++ = char16_t(u'0' + int(a));
        return to;
    }
    const double product = a * kTens[places];
    const double scaled = nearestWhole(product);
    if (!(scaled < 1e15))
        return nullptr;
    // With no places the division by 1 would change nothing.
    const bool exact = (places > 0 ? scaled / kTens[places] : scaled) == a;
    if (!exact && !(scaled < 1e13 && std::fabs(product - scaled) <= 0.25))
        return nullptr;
    const auto n = std::uint64_t(scaled);
    if (d < 0 && n != 0 && sign)
        *to++ = u'-';
    if (places == 0) {
        char16_t* const end = to + digits::count(n);
        digits::writeBack(n, end);
        return end;
    }
    // The whole part (at least a 0), the point, then the places, with the
    // zeros a small fraction stands behind.
    const auto unit = std::uint64_t(kTens[places]);
    const std::uint64_t whole = n / unit;
    char16_t* const point = to + digits::count(whole);
    digits::writeBack(whole, point);
    *point = u'.';
    char16_t* const end = point + 1 + places;
    for (char16_t* at = digits::writeBack(n % unit, end); at != point + 1;)
        *--at = u'0';
    return end;
}

bool signFirst(const Mask& m) { return m.parts[0].kind == Mask::Kind::Sign; }

bool appendPlain(QString& out, double d, const Mask& m) {
    char16_t wide[NumberWriter::kRoom];
    const char16_t* const end = writePlain(d, m.plainPlaces, signFirst(m), wide);
    if (!end)
        return false;
    out.append(QStringView(wide, end - wide));
    return true;
}

} // namespace

NumberWriter::NumberWriter(const QString& mask) {
    const Mask& m = maskOf(mask);
    places_ = m.plainPlaces;
    sign_ = places_ >= 0 && signFirst(m);
}

char16_t* NumberWriter::write(double d, char16_t* to) const {
    return places_ >= 0 ? writePlain(d, places_, sign_, to) : nullptr;
}

QString format(double d, const QString& mask) {
    QString out;
    appendFormat(out, d, mask);
    return out;
}

void appendFormat(QString& out, double d, const QString& mask) {
    if (std::isnan(d) || std::isinf(d)) {
        out += str(d);
        return;
    }
    const Mask& m = maskOf(mask);
    if (m.plainPlaces >= 0 && appendPlain(out, d, m))
        return;
    if (m.percent)
        d *= 100;

    Decimal v = toDecimal(d);
    int exp10 = 0;
    if (m.exponent) {
        // The mantissa has as many digits before the point as the mask has
        // "0" places there (at least one).
        const int k = std::max(1, m.intZeros);
        if (!v.isZero()) {
            roundDigits(v, k + m.fracPlaces);
            exp10 = v.pointPos - k;
            v.pointPos = k;
        }
    } else {
        roundDigits(v, v.pointPos + m.fracPlaces);
    }
    const bool negative = d < 0 && !v.isZero();

    std::string intDigits;
    for (int k = 0; k < v.pointPos; ++k)
        intDigits += digitAt(v, k);
    intDigits.erase(0, std::min(intDigits.size(), intDigits.find_first_not_of('0')));
    if (int(intDigits.size()) < m.intRequired)
        intDigits.insert(0, std::size_t(m.intRequired) - intDigits.size(), '0');
    if (m.grouping)
        intDigits = groupDigits(intDigits);

    std::string fracDigits;
    for (int k = 0; k < m.fracPlaces; ++k)
        fracDigits += digitAt(v, v.pointPos + k);
    while (int(fracDigits.size()) > m.fracRequired && fracDigits.back() == '0')
        fracDigits.pop_back();

    using K = Mask::Kind;
    for (const auto& p : m.parts) {
        switch (p.kind) {
        case K::Literal: out += p.text; break;
        case K::Sign:
            if (negative)
                out += u'-';
            break;
        case K::SignAlways: out += negative ? u'-' : u'+'; break;
        case K::IntDigits: out += QLatin1StringView(intDigits.data(), qsizetype(intDigits.size())); break;
        case K::Point: out += u'.'; break;
        case K::FracDigits: out += QLatin1StringView(fracDigits.data(), qsizetype(fracDigits.size())); break;
        case K::Exponent: {
            out += p.text;
            if (exp10 < 0)
                out += u'-';
            else if (m.expSign == Mask::ExpSign::Always)
                out += u'+';
            const QString e = QString::number(std::abs(exp10));
            out += QString(std::max<qsizetype>(0, m.expRequired - e.size()), u'0') + e;
            break;
        }
        }
    }
}

namespace {

// The digits written backwards from `end`, at least `width` of them; returns
// where they start. Room for 64 is enough for every width up to 64.
char16_t* writeRadix(std::uint64_t u, unsigned bitsPerDigit, int width, char16_t* end) {
    const std::uint64_t digitMask = (std::uint64_t(1) << bitsPerDigit) - 1;
    char16_t* at = end;
    do {
        *--at = char16_t(u"0123456789ABCDEF"[u & digitMask]);
        u >>= bitsPerDigit;
    } while (u != 0);
    while (end - at < width)
        *--at = u'0';
    return at;
}

QString radixDigits(std::int64_t n, unsigned bitsPerDigit) {
    char16_t buf[64];
    const char16_t* at = writeRadix(std::uint64_t(n), bitsPerDigit, 0, buf + 64);
    return QString(reinterpret_cast<const QChar*>(at), buf + 64 - at);
}

} // namespace

QString hex(std::int64_t n) { return radixDigits(n, 4); }

int writeHex(std::int64_t n, int width, char16_t* out) {
    const int len = std::max(digits::hexCount(std::uint64_t(n)), std::min(width, kMaxHex));
    digits::writeHexBack(std::uint64_t(n), len, out + len);
    return len;
}

QString oct(std::int64_t n) { return radixDigits(n, 3); }
QString bin(std::int64_t n) { return radixDigits(n, 1); }

} // namespace fw
