#include "util/NumberRule.h"

#include <cmath>

#include "framework/core/Numbers.h"

namespace tv {

QString NumberRuleText(const NumberRule& rule, const QString& text) {
    return QStringLiteral("%1 must be %2 from %3 to %4: \"%5\" is not.")
        .arg(rule.what, rule.whole ? QStringLiteral("a whole number") : QStringLiteral("a number"), fw::str(rule.low),
             fw::str(rule.high), text.trimmed());
}

std::optional<double> CheckNumber(const QString& text, const NumberRule& rule, QString* why) {
    // A decimal comma is the point, in every locale; past that both readings
    // take the C locale's form only. A number with more than one decimal
    // mark is refused rather than read up to its first.
    const QString typed = fw::typedWithPoint(text.trimmed());
    bool ok = rule.leading && fw::typedNumberRefusal(typed).isEmpty();
    const double v = rule.leading ? fw::val(typed) : typed.toDouble(&ok);
    if (ok && std::isfinite(v) && v >= rule.low && v <= rule.high && (!rule.whole || v == std::trunc(v)))
        return v;
    if (why)
        *why = NumberRuleText(rule, text);
    return std::nullopt;
}

} // namespace tv
