#include "framework/gui/NumberKeys.h"

#include <cmath>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QToolTip>

#include "framework/core/Numbers.h"
#include "framework/gui/Control.h"

namespace fw {

namespace {

// What a number field keeps on itself: its kind and takers as declared, and
// what its reader took and refused.
constexpr char kNumberTakes[] = "fwNumberTakes";
constexpr char kNumberTakenBy[] = "fwNumberTakenBy";
constexpr char kNumberRead[] = "fwNumberRead";
constexpr char kNumbersRead[] = "fwNumbersRead";
constexpr char kNumberRefusal[] = "fwNumberRefusal";
constexpr char kNumberRefusals[] = "fwNumberRefusals";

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

// The declared number field the widget is or stands in (its inner line
// edit), or the widget itself when none was declared.
QWidget& declaredField(QWidget& w) {
    for (QWidget* at = &w; at; at = at->parentWidget()) {
        if (at->property(kNumberTakes).isValid())
            return *at;
        if (at->isWindow())
            break;
    }
    return w;
}

void countUp(QWidget& w, const char* name) { w.setProperty(name, w.property(name).toInt() + 1); }

// The decimal-mark keys of a declared field, before the field's own key
// handling (and a validator) sees them.
class DecimalMarkKeys : public QObject {
public:
    DecimalMarkKeys(QWidget& field, QLineEdit& line) : QObject(&line), field_(&field) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::KeyPress || !field_)
            return QObject::eventFilter(watched, e);
        const auto* key = static_cast<QKeyEvent*>(e);
        if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier))
            return false;
        return typeDecimalMark(*field_, key->text(), numberFieldTakes(*field_) == NumberTakes::Fraction);
    }

private:
    QPointer<QWidget> field_;
};

} // namespace

void refuseTyped(QWidget& field, const QString& why) {
    QWidget& declared = declaredField(field);
    declared.setProperty(kNumberRefusal, why);
    countUp(declared, kNumberRefusals);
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

void numberField(QWidget& field, NumberTakes takes, const QStringList& takenBy) {
    const bool declared = field.property(kNumberTakes).isValid();
    field.setProperty(kNumberTakes, takes == NumberTakes::Fraction ? QStringLiteral("fraction") : QStringLiteral("whole"));
    field.setProperty(kNumberTakenBy, takenBy);
    if (QLineEdit* line = lineEditOf(field); line && !declared)
        line->installEventFilter(new DecimalMarkKeys(field, *line));
}

bool isNumberField(const QWidget& field) { return field.property(kNumberTakes).isValid(); }

NumberTakes numberFieldTakes(const QWidget& field) {
    return field.property(kNumberTakes).toString() == QLatin1String("whole") ? NumberTakes::Whole : NumberTakes::Fraction;
}

QStringList numberFieldTakenBy(const QWidget& field) { return field.property(kNumberTakenBy).toStringList(); }

std::optional<double> readTypedNumber(QWidget& field, const QString& text, NumberTakes takes) {
    const QString typed = text.trimmed();
    QString why = typedNumberRefusal(typed, takes == NumberTakes::Fraction);
    const double value = why.isEmpty() ? valTyped(typed) : 0.0;
    if (why.isEmpty() && !std::isfinite(value))
        why = QStringLiteral("\u201C%1\u201D is not a number this field can take.").arg(typed);
    if (!why.isEmpty()) {
        refuseTyped(field, why);
        return std::nullopt;
    }
    QWidget& declared = declaredField(field);
    declared.setProperty(kNumberRead, value);
    countUp(declared, kNumbersRead);
    return value;
}

std::optional<double> readNumberField(QWidget& field) {
    QLineEdit* line = lineEditOf(field);
    const QString text = line ? line->text() : QString();
    const std::optional<double> value = readTypedNumber(field, text, numberFieldTakes(field));
    // A pasted comma shows as the point, as a typed one does: what the
    // field shows is what was taken.
    if (value && line) {
        const QString pointed = typedWithPoint(text);
        if (pointed != text)
            line->setText(pointed);
    }
    return value;
}

double lastNumberRead(const QWidget& field) { return field.property(kNumberRead).toDouble(); }
int numbersRead(const QWidget& field) { return field.property(kNumbersRead).toInt(); }
QString lastNumberRefusal(const QWidget& field) { return field.property(kNumberRefusal).toString(); }
int numberRefusals(const QWidget& field) { return field.property(kNumberRefusals).toInt(); }

} // namespace fw
