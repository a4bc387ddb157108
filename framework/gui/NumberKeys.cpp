#include "framework/gui/NumberKeys.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QToolTip>
#include <QValidator>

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
// Where a comma typed was written as the point, so that a second mark
// refused puts it back: the field then holds the text as it was typed.
constexpr char kCommaTypedAt[] = "fwCommaTypedAt";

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

bool holdRefused(QWidget& field, const QString& key, const QString& why);

// The keys that cannot stand in a number: a letter or a sign other than
// those a number is written with.
bool notOfANumber(const QString& key) {
    if (key.size() != 1 || !key[0].isPrint() || key[0].isSpace())
        return false;
    const QChar c = key[0];
    return !c.isDigit() && !QStringLiteral("+-.,eE").contains(c);
}

// Whether a decimal mark stands past the number the text starts with
// ("1x,5"): the reader would take the number up to the letter and lose the
// digits after the mark.
bool markPastTheNumber(const QString& typed) {
    qsizetype i = 0;
    if (i < typed.size() && (typed[i] == QLatin1Char('+') || typed[i] == QLatin1Char('-')))
        ++i;
    while (i < typed.size() && (typed[i].isDigit() || typed[i] == QLatin1Char('.') || typed[i] == QLatin1Char(',')))
        ++i;
    for (; i < typed.size(); ++i)
        if (typed[i] == QLatin1Char('.') || typed[i] == QLatin1Char(','))
            return true;
    return false;
}

// The decimal-mark keys of a declared field, before the field's own key
// handling (and a validator) sees them. On a
// display the keys of a combo box's field reach the combo box, which hands
// them to its line edit past its filters: the filter watches both.
class DecimalMarkKeys : public QObject {
public:
    DecimalMarkKeys(QWidget& field, QObject& owner) : QObject(&owner), field_(&field) {}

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

namespace {

// A key the field refuses is kept where it was typed, and the words say
// why: the field holds the text as typed, which every reader then refuses,
// rather than the digits either side of a dropped key read as another
// number ("10,5" as 105). A comma the field wrote as the point is put back.
bool holdRefused(QWidget& field, const QString& key, const QString& why) {
    QLineEdit* line = lineEditOf(field);
    if (!line)
        return false;
    QWidget& declared = declaredField(field);
    const QVariant commaAt = declared.property(kCommaTypedAt);
    declared.setProperty(kCommaTypedAt, QVariant());
    const int at = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
    const int replaced = int(line->selectedText().size());
    // A validator of the field's own (the characters of a number) is set
    // aside for the key: what it would drop is what is refused here.
    const QValidator* validator = line->validator();
    line->setValidator(nullptr);
    line->insert(key);
    // Then the comma put back, once the text is no number a reader of each
    // key would take (and write with the point again).
    if (commaAt.isValid()) {
        int comma = commaAt.toInt();
        if (comma >= at)
            comma += int(key.size()) - replaced;
        QString text = line->text();
        if (comma >= 0 && comma < text.size() && text[comma] == QLatin1Char('.') && comma != at) {
            const int cursor = line->cursorPosition();
            text[comma] = QLatin1Char(',');
            line->setText(text);
            line->setCursorPosition(cursor);
        }
    }
    line->setValidator(validator);
    refuseTyped(field, why);
    return true;
}

} // namespace

bool typeDecimalMark(QWidget& field, const QString& key, bool takesFraction) {
    if (key != QLatin1String(",") && key != QLatin1String("."))
        return false;
    if (!takesFraction)
        return holdRefused(field, key, QStringLiteral("This field takes whole numbers only: a decimal mark is not taken."));
    QLineEdit* line = lineEditOf(field);
    if (!line)
        return false;
    // The text as it would stand once the key replaced the selection.
    QString kept = line->text();
    if (line->hasSelectedText())
        kept.remove(line->selectionStart(), line->selectedText().size());
    if (kept.contains(QLatin1Char('.')) || kept.contains(QLatin1Char(',')))
        return holdRefused(field, key, QStringLiteral("A number takes one decimal mark."));
    // A text refused already ("1x") is no number to write a point in: the
    // mark stands as typed.
    if (std::any_of(kept.cbegin(), kept.cend(), [](QChar c) { return notOfANumber(QString(c)); })) {
        line->insert(key);
        return true;
    }
    const int at = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
    line->insert(QStringLiteral("."));
    declaredField(field).setProperty(kCommaTypedAt, key == QLatin1String(",") ? QVariant(at) : QVariant());
    return true;
}

void numberField(QWidget& field, NumberTakes takes, const QStringList& takenBy) {
    const bool declared = field.property(kNumberTakes).isValid();
    field.setProperty(kNumberTakes, takes == NumberTakes::Fraction ? QStringLiteral("fraction") : QStringLiteral("whole"));
    field.setProperty(kNumberTakenBy, takenBy);
    if (QLineEdit* line = lineEditOf(field); line && !declared) {
        line->installEventFilter(new DecimalMarkKeys(field, *line));
        if (auto* combo = qobject_cast<QComboBox*>(line->parentWidget()))
            combo->installEventFilter(new DecimalMarkKeys(field, *combo));
    }
}

bool isNumberField(const QWidget& field) { return field.property(kNumberTakes).isValid(); }

NumberTakes numberFieldTakes(const QWidget& field) {
    return field.property(kNumberTakes).toString() == QLatin1String("whole") ? NumberTakes::Whole : NumberTakes::Fraction;
}

QStringList numberFieldTakenBy(const QWidget& field) { return field.property(kNumberTakenBy).toStringList(); }

namespace {

// Why the reader refuses the text, in words; empty when it takes it.
QString typedRefusal(const QString& typed, NumberTakes takes) {
    QString why = typedNumberRefusal(typed, takes == NumberTakes::Fraction);
    if (why.isEmpty() && markPastTheNumber(typed))
        why = QStringLiteral("\u201C%1\u201D is not a number: type digits, with one point or comma before the decimals.")
                  .arg(typed);
    if (why.isEmpty() && !std::isfinite(valTyped(typed)))
        why = QStringLiteral("\u201C%1\u201D is not a number this field can take.").arg(typed);
    return why;
}

} // namespace

std::optional<double> typedNumber(const QString& text, NumberTakes takes) {
    const QString typed = text.trimmed();
    if (!typedRefusal(typed, takes).isEmpty())
        return std::nullopt;
    return valTyped(typed);
}

std::optional<double> readTypedNumber(QWidget& field, const QString& text, NumberTakes takes) {
    const QString typed = text.trimmed();
    const QString why = typedRefusal(typed, takes);
    if (!why.isEmpty()) {
        refuseTyped(field, why);
        return std::nullopt;
    }
    const double value = valTyped(typed);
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
