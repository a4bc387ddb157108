#include "framework/gui/NumberKeys.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QToolTip>

#include "framework/core/Numbers.h"
#include "framework/gui/Control.h"

namespace fw {

namespace {

QLineEdit* lineEditOf(QWidget& field) {
    QWidget* w = &field;
    if (auto* control = dynamic_cast<Control*>(w))
        w = control->focusTarget();
    if (auto* line = qobject_cast<QLineEdit*>(w))
        return line;
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->lineEdit();
    return w ? w->findChild<QLineEdit*>() : nullptr;
}

} // namespace

void refuseTyped(QWidget& field, const QString& why) {
    QApplication::beep();
    QToolTip::showText(field.mapToGlobal(QPoint(0, field.height())), why, &field);
}

bool takesTypedNumber(QWidget& field, const QString& text) {
    const QString why = typedNumberRefusal(text);
    if (why.isEmpty())
        return true;
    refuseTyped(field, why);
    return false;
}

bool typeDecimalMark(QWidget& field, const QString& key, bool takesFraction) {
    if (key != QLatin1String(",") && key != QLatin1String("."))
        return false;
    if (!takesFraction) {
        refuseTyped(field, QStringLiteral("This field takes whole numbers only: a decimal mark is not taken."));
        return true;
    }
    QLineEdit* line = lineEditOf(field);
    if (!line)
        return false;
    // The text as it would stand once the key replaced the selection.
    QString kept = line->text();
    if (line->hasSelectedText())
        kept.remove(line->selectionStart(), line->selectedText().size());
    if (kept.contains(QLatin1Char('.')) || kept.contains(QLatin1Char(','))) {
        refuseTyped(field, QStringLiteral("A number takes one decimal mark."));
        return true;
    }
    line->insert(QStringLiteral("."));
    return true;
}

} // namespace fw
