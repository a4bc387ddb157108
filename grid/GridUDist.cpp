// The distance of two construct values and the meta-code slots.
#include <cmath>

#include "grid/GridU.h"

namespace tv::GridU {

std::int64_t MetaIndex(const QString& code) {
    const int c = code.compare(QLatin1String("?"));
    if (c == 0)
        return 1;
    if (c < 0)
        return code == QLatin1String("*") ? 3 : 2;
    return code == QLatin1String("^") ? 4 : 5;
}

fw::Array<QString> MetaStr() {
    return {QString(), QStringLiteral("?"), QStringLiteral("!"), QStringLiteral("*"), QStringLiteral("^"),
            QStringLiteral("~")};
}

namespace {

bool is(const fw::Variant& v, char code) {
    return v.isString() && v.toString() == QChar(code);
}

// The distance when at least one of the two is a meta code.
double metaDist(const fw::Variant& a, const fw::Variant& b, double factorA, double factorB) {
    if (is(a, '~') && is(b, '~'))
        return 0;
    if (is(a, '*') || is(b, '*'))
        return 0;
    const bool noneA = is(a, '^');
    const bool noneB = is(b, '^');
    if (noneA && noneB)
        return 0;
    if (noneA || noneB) {
        const fw::Variant& other = noneA ? b : a;
        const double v = other.isString() ? 0 : other.toDouble();
        const double s = noneA ? factorB : factorA;
        return 1 - std::fabs(v * s - 0.5);
    }
    return 1;
}

} // namespace

double Dist(const fw::Variant& a, const fw::Variant& b, double factorA, double factorB, bool ordered) {
    if (a.isNumeric() && b.isNumeric()) {
        if (ordered)
            return std::fabs(a.toDouble() * factorA - b.toDouble() * factorB);
        return a.toInt64() == b.toInt64() ? 0 : 1;
    }
    return metaDist(a, b, factorA, factorB);
}

double Dist(const fw::Variant& a, const fw::Variant& b, double factorA, double factorB, double& reversed) {
    if (a.isNumeric() && b.isNumeric()) {
        const double x = a.toDouble() * factorA;
        const double y = b.toDouble() * factorB;
        reversed = std::fabs(x + y - 1);
        return std::fabs(x - y);
    }
    reversed = metaDist(a, b, factorA, factorB);
    return reversed;
}

} // namespace tv::GridU
