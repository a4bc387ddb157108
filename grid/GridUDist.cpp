// The distance of two construct values, the meta-code slots and the test for
// rows of ratings in the older grid text.
#include <cmath>

#include "framework/core/Text.h"
#include "grid/GridU.h"

namespace tv::GridU {

std::int64_t MetaIndex(const QString& code) {
    const int c = fw::compareText(code, QStringLiteral("?"));
    if (c == 0)
        return 1;
    if (c < 0)
        return fw::sameText(code, QStringLiteral("*")) ? 3 : 2;
    return fw::sameText(code, QStringLiteral("^")) ? 4 : 5;
}

fw::Array<QString> MetaStr() {
    return {QString(), QStringLiteral("?"), QStringLiteral("!"), QStringLiteral("*"), QStringLiteral("^"),
            QStringLiteral("~")};
}

bool NotRatings(const QString& line, std::int64_t n) {
    if (line.contains(QLatin1Char(',')))
        return line.count(QLatin1Char(',')) + 1 != n;
    if (line.size() != n)
        return true;
    static const QString ratings = QStringLiteral("0123456789BNU?!^*~");
    for (const QChar ch : line)
        if (!ratings.contains(ch, Qt::CaseInsensitive))
            return true;
    return false;
}

namespace {

bool isCode(const fw::Variant& v, char code) {
    return v.isString() && v.toString() == QChar(code);
}

// A construct of zero range has the factor 1 / 0: its values all sit at one
// point rather than at infinity.
double usable(double factor) { return std::isfinite(factor) ? factor : 0; }

// The distance when at least one of the two is a text (a meta code; a number
// on the other side matches none of the codes).
double metaDist(const fw::Variant& a, const fw::Variant& b, double factorA, double factorB) {
    if (isCode(a, '~') && isCode(b, '~'))
        return 0;
    if (isCode(a, '*') || isCode(b, '*'))
        return 0;
    const bool noneA = isCode(a, '^');
    const bool noneB = isCode(b, '^');
    if (noneA && noneB)
        return 0;
    if (noneA || noneB) {
        // The other value read as a number: a code reads 0, a numeric text its number.
        const fw::Variant& other = noneA ? b : a;
        const double s = usable(noneA ? factorB : factorA);
        return 1 - std::fabs(other.toDouble() * s - 0.5);
    }
    return 1;
}

bool isNumber(const fw::Variant& v) { return !v.isString(); }

} // namespace

double Dist(const fw::Variant& a, const fw::Variant& b, double factorA, double factorB, bool ordered) {
    if (isNumber(a) && isNumber(b)) {
        if (ordered)
            return std::fabs(a.toDouble() * usable(factorA) - b.toDouble() * usable(factorB));
        return a.toInt64() == b.toInt64() ? 0 : 1;
    }
    return metaDist(a, b, factorA, factorB);
}

double Dist(const fw::Variant& a, const fw::Variant& b, double factorA, double factorB, double& reversed) {
    if (isNumber(a) && isNumber(b)) {
        const double x = a.toDouble() * usable(factorA);
        const double y = b.toDouble() * usable(factorB);
        reversed = std::fabs(x + y - 1);
        return std::fabs(x - y);
    }
    reversed = metaDist(a, b, factorA, factorB);
    return reversed;
}

bool ScaledNumber(const fw::Variant& v, double factor, double& scaled) {
    if (!isNumber(v))
        return false;
    scaled = v.toDouble() * usable(factor);
    return true;
}

} // namespace tv::GridU
