#pragma once
// The one check of a number typed into a box: the text is a single number,
// finite, within the bounds the box stands for (a whole number where the box
// takes only those). What is refused is said in words naming the box and
// its bounds, so that nothing out of range is ever stored.
//
//   const tv::NumberRule size{QStringLiteral("The font size"), 1, 1000, true};
//   QString why;
//   tv::CheckNumber(QStringLiteral("-40"), size, &why);   // nullopt; why says
//   // "The font size must be a whole number from 1 to 1000: "-40" is not."
#include <optional>

#include <QString>

namespace tv {

struct NumberRule {
    QString what;   // the box's subject, capitalised: "The font size"
    double low = 0;
    double high = 0;
    bool whole = true;
    // The box is read by its leading number, as fw::val reads (none: 0),
    // rather than as one number standing alone.
    bool leading = false;
};

// The number the text holds (blanks around it allowed), when it stands
// within the rule; otherwise nothing, and `why` (when given) says so.
std::optional<double> CheckNumber(const QString& text, const NumberRule& rule, QString* why = nullptr);
// The refusal's words for the text: what the rule asks for.
QString NumberRuleText(const NumberRule& rule, const QString& text);

} // namespace tv
