// format with number masks, and hex / oct / bin.
//
// A mask is read once into its parts (digit places before and after the point,
// sign places, literal text, exponent), the value is turned into decimal digits
// and rounded in decimal, and the parts are then written in mask order.
#include "framework/core/Numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>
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

// The decimal digits of |d|. Below 1e15 the value is first taken to 15
// significant digits, the precision a double carries reliably: this removes the
// noise of binary fractions, so 2.675 (stored as 2.67499999...) rounds as
// written. Larger values use the shortest text that reads back to the same
// double, which keeps whole numbers exact.
Decimal toDecimal(double d) {
    const double a = std::fabs(d);
    Decimal r;
    if (a == 0)
        return r;
    char buf[64];
    int n = 0;
    if (a < 1e15) {
        n = std::snprintf(buf, sizeof buf, "%.14e", a);
    } else {
        const auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
        n = int(res.ptr - buf);
    }
    // buf is "d.ddde+XX" (or "de+XX" without a point).
    int i = 0;
    for (; i < n && buf[i] != 'e'; ++i)
        if (buf[i] >= '0' && buf[i] <= '9')
            r.digits += buf[i];
    const int exp10 = i < n ? std::atoi(buf + i + 1) : 0;
    r.pointPos = exp10 + 1;
    while (r.digits.size() > 1 && r.digits.back() == '0')
        r.digits.pop_back();
    return r;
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
    return m;
}

QString groupDigits(const QString& digits) {
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += u',';
        out += digits[i];
    }
    return out;
}

} // namespace

QString format(double d, const QString& mask) {
    if (std::isnan(d) || std::isinf(d))
        return str(d);
    const Mask m = parseMask(mask);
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

    QString intDigits;
    for (int k = 0; k < v.pointPos; ++k)
        intDigits += QLatin1Char(digitAt(v, k));
    while (intDigits.startsWith(u'0'))
        intDigits.remove(0, 1);
    if (intDigits.size() < m.intRequired)
        intDigits = QString(m.intRequired - intDigits.size(), u'0') + intDigits;
    if (m.grouping)
        intDigits = groupDigits(intDigits);

    QString fracDigits;
    for (int k = 0; k < m.fracPlaces; ++k)
        fracDigits += QLatin1Char(digitAt(v, v.pointPos + k));
    while (fracDigits.size() > m.fracRequired && fracDigits.endsWith(u'0'))
        fracDigits.chop(1);

    QString out;
    using K = Mask::Kind;
    for (const auto& p : m.parts) {
        switch (p.kind) {
        case K::Literal: out += p.text; break;
        case K::Sign:
            if (negative)
                out += u'-';
            break;
        case K::SignAlways: out += negative ? u'-' : u'+'; break;
        case K::IntDigits: out += intDigits; break;
        case K::Point: out += u'.'; break;
        case K::FracDigits: out += fracDigits; break;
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
    return out;
}

namespace {

QString radixDigits(std::int64_t n, unsigned bitsPerDigit) {
    auto u = static_cast<std::uint64_t>(n);
    const std::uint64_t digitMask = (1u << bitsPerDigit) - 1;
    QString out;
    do {
        out.prepend(QLatin1Char("0123456789ABCDEF"[u & digitMask]));
        u >>= bitsPerDigit;
    } while (u != 0);
    return out;
}

} // namespace

QString hex(std::int64_t n) { return radixDigits(n, 4); }
QString oct(std::int64_t n) { return radixDigits(n, 3); }
QString bin(std::int64_t n) { return radixDigits(n, 1); }

} // namespace fw
