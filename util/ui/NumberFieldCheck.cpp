/*
 * Passes a box's text to CheckNumber or CheckNumberList and, on a refusal, shows the alert before
 * moving the focus and selecting the text. Only a list written with semicolons has its text
 * rewritten.
 */
#include "util/ui/NumberFieldCheck.h"

#include "framework/gui/TextField.h"
#include "util/GeneralUAlerts.h"

namespace tv {

void RefuseField(fw::TextField& field, const NumberRule& rule, QWidget* parent) {
    GeneralU::ShowAlert(QStringLiteral("%1 is out of range").arg(rule.what), NumberRuleText(rule, field.text()), parent);
    field.focusTarget()->setFocus();
    field.setSelStart(0);
    field.setSelLength(int(field.text().size()));
}

std::optional<double> CheckNumberField(fw::TextField& field, const NumberRule& rule, QWidget* parent) {
    // The optional is tested, not the number in it, so an accepted 0 passes.
    if (const auto v = CheckNumber(field.text(), rule))
        return v;
    RefuseField(field, rule, parent);
    return std::nullopt;
}

bool CheckNumberListField(fw::TextField& field, const NumberRule& rule, int most, bool emptyParts, QWidget* parent,
                          const QString& suffix) {
    QString text = field.text().trimmed();
    // The suffix matches in either case, but mark keeps it as typed: with suffix "k", "10; 20K"
    // leaves "10; 20" to check and "K" to put back.
    const bool suffixed = !suffix.isEmpty() && text.endsWith(suffix, Qt::CaseInsensitive);
    const QString mark = suffixed ? text.right(suffix.size()) : QString();
    if (suffixed)
        text.chop(suffix.size());
    // No numbers at all: the box's default.
    if (text.trimmed().isEmpty())
        return true;
    QString why;
    const std::optional<QStringList> numbers = CheckNumberList(text, rule, most, emptyParts, &why);
    // The check saw the text without its mark, so its quotation is exchanged for the full text.
    if (!numbers) {
        // The words quote the box's text whole, its mark included.
        why.replace(QLatin1Char('"') + text.trimmed() + QLatin1Char('"'),
                    QLatin1Char('"') + field.text().trimmed() + QLatin1Char('"'));
        GeneralU::ShowAlert(QStringLiteral("%1 is out of range").arg(rule.what), why, parent);
        field.focusTarget()->setFocus();
        field.setSelStart(0);
        field.setSelLength(int(field.text().size()));
        return false;
    }
    if (text.contains(QLatin1Char(';')))
        field.setText(NumberListShown(numbers->join(QLatin1Char(','))) + mark);
    return true;
}

} // namespace tv
