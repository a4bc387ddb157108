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
    if (const auto v = CheckNumber(field.text(), rule))
        return v;
    RefuseField(field, rule, parent);
    return std::nullopt;
}

} // namespace tv
