#include "util/NumberRule.h"

#include <cmath>

#include <QLocale>
#include <QRegularExpression>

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

QString NumberListHelp() {
    return QStringLiteral("Separate the numbers with a comma or a semicolon; where a comma is the decimal mark, "
                          "separate them with a semicolon (87,5; 150) or a comma and a blank (70, 150).");
}

namespace {

bool commaIsTheDecimalMark() { return QLocale().decimalPoint() == QLatin1String(","); }

} // namespace

QString NumberListShown(const QString& list) {
    if (!commaIsTheDecimalMark())
        return list;
    // A comma straight before a digit would read as a decimal mark there.
    static const QRegularExpression between(QStringLiteral(R"(\s*,\s*)"));
    return QString(list).replace(between, QStringLiteral(", "));
}

QString NumberListAsLeft(const QString& shownText, const QString& stored) {
    return shownText == NumberListShown(stored) ? stored : shownText;
}

std::optional<QStringList> CheckNumberList(const QString& text, const NumberRule& rule, int most, bool emptyParts,
                                           QString* why) {
    const bool bySemicolon = text.contains(QLatin1Char(';'));
    // Blanks between two numbers part them as well ("70 150").
    static const QRegularExpression byComma(QStringLiteral(R"(\s*,\s*|\s+)"));
    static const QRegularExpression bySemi(QStringLiteral(R"(\s*;\s*|\s+)"));
    const QStringList parts = text.trimmed().split(bySemicolon ? bySemi : byComma);
    const auto refuse = [&](const QString& words) -> std::optional<QStringList> {
        if (why)
            *why = words + QLatin1Char(' ') + NumberListHelp();
        return std::nullopt;
    };
    // Where a comma is the decimal mark, "87,5" could be 87.5 or 87 and 5:
    // refused, not guessed. A comma with a blank after it parts two numbers.
    static const QRegularExpression commaThenDigit(QStringLiteral(R"(,[0-9])"));
    if (!bySemicolon && commaIsTheDecimalMark() && text.contains(commaThenDigit))
        return refuse(QStringLiteral("\"%1\" could be one number with a decimal comma or two numbers.")
                          .arg(text.trimmed()));
    if (parts.size() > most)
        return refuse(QStringLiteral("\"%1\" holds %2 numbers; this box takes at most %3.")
                          .arg(text.trimmed())
                          .arg(parts.size())
                          .arg(most));
    // "1,234.5": a bare comma that parts thousands, not two numbers (a
    // comma and a blank part two: "70, 150.5").
    static const QRegularExpression thousands(QStringLiteral(R"(,[0-9]{3}\.[0-9]*(?=$|[\s,]))"));
    if (!bySemicolon && text.trimmed().contains(thousands))
        return refuse(QStringLiteral("\"%1\" reads as a number with marks between its thousands: type it without "
                                     "them.")
                          .arg(text.trimmed()));
    QStringList numbers;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString part = parts[i].trimmed();
        if (part.isEmpty()) {
            if (!emptyParts)
                return refuse(QStringLiteral("\"%1\" has an empty place where a number belongs.").arg(text.trimmed()));
            numbers << QString();
            continue;
        }
        const std::optional<double> v = CheckNumber(part, rule);
        if (!v)
            return refuse(NumberRuleText(rule, text));
        numbers << fw::typedWithPoint(part);
    }
    return numbers;
}

} // namespace tv
