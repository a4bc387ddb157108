#include "framework/gui/NumberKeys.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QLabel>
#include <QValidator>

#include "framework/core/ListOf.h"
#include "framework/core/Numbers.h"
#include "framework/gui/Accessibility.h"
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

// The line edit that is the field's own text (not one found among its
// children, as a list's cell editor is).
QLineEdit* ownLineOf(QWidget& field) {
    QWidget* w = &field;
    if (auto* control = dynamic_cast<Control*>(w))
        w = control->focusTarget();
    if (auto* line = qobject_cast<QLineEdit*>(w))
        return line;
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->lineEdit();
    return nullptr;
}

// The field's text, or else the line edit within it (a list's cell editor).
QLineEdit* lineEditOf(QWidget& field) {
    if (QLineEdit* own = ownLineOf(field))
        return own;
    QWidget* w = &field;
    if (auto* control = dynamic_cast<Control*>(w))
        w = control->focusTarget();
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
        if (typeDecimalMark(*field_, key->text(), numberFieldTakes(*field_) == NumberTakes::Fraction))
            return true;
        return passedOn(watched, *key);
    }

private:
    // A character the field drops (its validator, or its own key handler
    // that lets digits alone through) is said in words: silently gone,
    // "1x,5" would show and be read as 1.5 with no word of the x. The key
    // goes on as it would have (once: a combo box hands it to its line
    // edit, which this watches too), and a text it left unchanged means it
    // was dropped.
    bool passedOn(QObject* watched, const QKeyEvent& key) {
        static bool passing = false;
        const QString typed = key.text();
        QLineEdit* line = lineEditOf(*field_);
        if (passing || !line || line->isReadOnly() || typed.size() != 1 || !typed[0].isPrint() || typed[0].isDigit())
            return false;
        const QString before = line->text();
        const QPointer<QWidget> field = field_;
        {
            const QScopedValueRollback<bool> once(passing, true);
            QKeyEvent again(key.type(), key.key(), key.modifiers(), key.text(), key.isAutoRepeat(), ushort(key.count()));
            QCoreApplication::sendEvent(watched, &again);
        }
        if (field && line == lineEditOf(*field) && line->text() == before)
            refuseKey(*field, typed);
        return true;
    }

    QPointer<QWidget> field_;
};

} // namespace

namespace {

// The widget that takes the field's keys and is focused on it.
QWidget* keysOf(QWidget& field) {
    if (auto* control = dynamic_cast<Control*>(&field))
        return control->focusTarget();
    return &field;
}

// The words of a refusal, standing beside the field until it is changed: a
// tooltip would go at the first move of the focus, and a screen reader
// hears none. They are the field's description while they stand (what a
// reader says of the field as it reaches it) and are told once as they
// come up.
class RefusalNote : public QObject {
public:
    explicit RefusalNote(QWidget& field) : QObject(&field), field_(&field) {
        setObjectName(QStringLiteral("fwRefusalNote"));
        field.installEventFilter(this);
        if (QWidget* keys = keysOf(field); keys && keys != &field)
            keys->installEventFilter(this);
    }
    ~RefusalNote() override {
        if (label_)
            label_->deleteLater();
    }

    void say(const QString& why) {
        QWidget* keys = keysOf(*field_);
        if (!keys)
            return;
        if (!label_) {
            label_ = new QLabel(field_->window());
            label_->setObjectName(QStringLiteral("fwNumberRefusalLabel"));
            label_->setTextFormat(Qt::PlainText);
            label_->setWordWrap(true);
            label_->setFrameShape(QFrame::Box);
            label_->setMargin(2);
            label_->setAutoFillBackground(true);
            label_->setBackgroundRole(QPalette::ToolTipBase);
            label_->setForegroundRole(QPalette::ToolTipText);
            // Over what stands below the field, yet no obstacle to a click.
            label_->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        if (!standing_)
            description_ = keys->accessibleDescription();
        standing_ = true;
        label_->setText(why);
        keys->setAccessibleDescription(why);
        if (QLineEdit* line = ownLineOf(*field_)) {
            // Said of this text: a handler of the change that brought it
            // may refuse it before the note hears of the change.
            saidOf_ = line->text();
            if (line != watched_) {
                QObject::disconnect(change_);
                watched_ = line;
                change_ = QObject::connect(line, &QLineEdit::textChanged, this, [this](const QString& now) {
                    if (now != saidOf_)
                        clear();
                });
            }
        }
        place();
        announce(keys, why);
    }
    bool standing() const { return standing_; }
    // Whether a take has put the focus back into the field for these words
    // since the user last pressed a key in it: a second take of the text
    // left unmended lets the focus go, so that the field is no trap.
    bool focusKept() const { return focusKept_; }
    void setFocusKept() { focusKept_ = true; }
    QLabel* label() const { return standing_ ? label_.data() : nullptr; }

    void clear() {
        focusKept_ = false;
        if (!standing_)
            return;
        standing_ = false;
        if (label_)
            label_->hide();
        if (QWidget* keys = field_ ? keysOf(*field_) : nullptr)
            keys->setAccessibleDescription(description_);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        // A key that edits (not one that takes the value: Tab, Return).
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key != Qt::Key_Tab && key != Qt::Key_Backtab && key != Qt::Key_Return && key != Qt::Key_Enter)
                focusKept_ = false;
        }
        if (watched == field_ && standing_) {
            switch (e->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
                place();
                break;
            // A field whose text is no line of its own (a list's cells)
            // is changed by the next key or click in it.
            case QEvent::KeyPress:
            case QEvent::MouseButtonPress:
                if (!ownLineOf(*field_))
                    clear();
                break;
            default:
                break;
            }
        }
        return QObject::eventFilter(watched, e);
    }

private:
    // Below the field, or above it where the window ends first, within the
    // window's width.
    void place() {
        if (!label_ || !field_)
            return;
        QWidget* window = field_->window();
        if (!standing_ || !field_->isVisible()) {
            label_->hide();
            return;
        }
        const int width = std::max(40, std::min(window->width() - 8, std::max(field_->width(), 240)));
        label_->setFixedWidth(width);
        label_->setFixedHeight(label_->heightForWidth(width));
        QPoint at = field_->mapTo(window, QPoint(0, field_->height() + 1));
        if (at.y() + label_->height() > window->height())
            at.setY(std::max(0, field_->mapTo(window, QPoint(0, 0)).y() - label_->height() - 1));
        at.setX(std::clamp(at.x(), 0, std::max(0, window->width() - width)));
        label_->move(at);
        label_->show();
        label_->raise();
    }

    QPointer<QWidget> field_;
    QPointer<QLabel> label_;
    QPointer<QLineEdit> watched_;
    QMetaObject::Connection change_;
    QString description_, saidOf_;
    bool standing_ = false;
    bool focusKept_ = false;
};

RefusalNote* noteOf(const QWidget& field) {
    return field.findChild<RefusalNote*>(QStringLiteral("fwRefusalNote"), Qt::FindDirectChildrenOnly);
}

} // namespace

void refuseTyped(QWidget& field, const QString& why) {
    QWidget& declared = declaredField(field);
    declared.setProperty(kNumberRefusal, why);
    countUp(declared, kNumberRefusals);
    QApplication::beep();
    RefusalNote* note = noteOf(declared);
    if (!note)
        note = new RefusalNote(declared);
    note->say(why);
}

bool refuseKey(QWidget& field, const QString& key) {
    if (key.size() != 1 || !key[0].isPrint())
        return false;
    refuseTyped(field, QStringLiteral("\u201C%1\u201D is not taken: this field takes a number, in digits.").arg(key));
    return true;
}

QString standingNumberRefusal(const QWidget& field) {
    const RefusalNote* note = noteOf(declaredField(const_cast<QWidget&>(field)));
    return note && note->standing() ? lastNumberRefusal(declaredField(const_cast<QWidget&>(field))) : QString();
}

QLabel* numberRefusalLabel(const QWidget& field) {
    const RefusalNote* note = noteOf(declaredField(const_cast<QWidget&>(field)));
    return note ? note->label() : nullptr;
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

void numberField(QWidget& field, NumberTakes takes, std::initializer_list<QString> takenBy) {
    numberField(field, takes, listOf(takenBy));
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
        // The focus stays where the text is to be mended, whatever took it
        // (Tab, a button, a dialog's OK): moved on, it would leave the words
        // behind and a screen reader on another control. Refused again as
        // it stood, with no key pressed in it since (the user left it
        // unmended), it lets the focus go: the field is no trap.
        RefusalNote* note = noteOf(declaredField(field));
        if (QWidget* keys = keysOf(declaredField(field));
            note && !note->focusKept() && keys && keys->isVisible() && keys->isEnabled()) {
            keys->setFocus(Qt::OtherFocusReason);
            note->setFocusKept();
        }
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
