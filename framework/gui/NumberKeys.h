#pragma once
// The decimal marks typed into a number field. A comma is the decimal
// point to many users; dropped, it would turn "1,5" into 15 without a word.
// So in a field that takes a fraction either mark is typed as the point
// (what the field shows is what is read and saved, in every locale), a
// second mark is refused, and a field of whole numbers refuses both; each
// refusal says why next to the field.
//
// A number field is declared once where it is made (numberField), which
// gives it the keys above; where its value is taken (Return, the focus
// leaving, a button, a dialog's OK) it is read by readNumberField, the one
// reader of what was typed: a comma as the point where the field takes a
// fraction, and in words beside the field a mark where it takes whole
// numbers and a text of two marks ("1,234.5", "8,5,1") rather than the
// number up to its first.
//
//   fw::numberField(*cutoff, fw::NumberTakes::Fraction, {QStringLiteral("Return"), QStringLiteral("SocionetsBut")});
//   if (const auto v = fw::readNumberField(*cutoff)) use(*v);
#include <initializer_list>
#include <optional>

#include <QString>
#include <QStringList>

class QLabel;
class QWidget;

namespace fw {

enum class NumberTakes { Fraction, Whole };

// Handles a typed key that is a decimal mark ("," or "."); true when it
// was (typed as the point or refused), false for any other key, which the
// caller judges as before. field: the control or its inner Qt widget.
bool typeDecimalMark(QWidget& field, const QString& key, bool takesFraction);

// Says why what was typed is not taken and beeps: the words stand in a
// label beside the field until its text changes (a list's, until the next
// key or click in it), are its description to a screen reader meanwhile,
// and are told to one as they come up. The widget keeps the words
// (lastNumberRefusal).
void refuseTyped(QWidget& field, const QString& why);
// A printable key a number field drops (a letter where it takes digits) is
// said in words as refuseTyped says them; true when it was such a key.
bool refuseKey(QWidget& field, const QString& key);
// The words that stand beside the field now, empty when none do; the label
// that shows them (null when none stands).
QString standingNumberRefusal(const QWidget& field);
QLabel* numberRefusalLabel(const QWidget& field);

// Whether the text typed into the field reads as a number as a number
// field takes it; when it holds more than one decimal mark ("1,234.5"),
// says why next to the field, rather than reading it as far as its first.
bool takesTypedNumber(QWidget& field, const QString& text);

// Declares the control (a text field, a combo box, a cell editor) a number
// field: its decimal-mark keys are typed as typeDecimalMark types them,
// and what takes its value is named for those who walk the fields ("Return",
// "focus", the object name of the button that takes it, or "OK:" and the
// name of the button that takes it and ends the dialog).
void numberField(QWidget& field, NumberTakes takes, const QStringList& takenBy);
// The same with the names in braces: the list is made one append at a time
// (fw::listOf), for a field is declared as its window opens.
void numberField(QWidget& field, NumberTakes takes, std::initializer_list<QString> takenBy);
// Whether the field was declared one, and what it takes.
bool isNumberField(const QWidget& field);
NumberTakes numberFieldTakes(const QWidget& field);
QStringList numberFieldTakenBy(const QWidget& field);

// The one reader of a number typed into a field: the number the text holds
// as the field takes it (a field not declared takes fractions), or nothing,
// said why beside the field, with the focus put back into it (unless the
// same words stood there already: a text left unmended lets the focus go).
// A comma that is the only mark is the point.
// The field's text is what is read; readTypedNumber reads a text typed
// there (a cell's editor gone by the time its text is stored).
std::optional<double> readNumberField(QWidget& field);
std::optional<double> readTypedNumber(QWidget& field, const QString& text, NumberTakes takes);
// What the reader would take from the text, or nothing where it would
// refuse it; says nothing and notes nothing (a look at what a field holds,
// as when the session ends).
std::optional<double> typedNumber(const QString& text, NumberTakes takes);

// What the reader last took from the field and how many numbers it took;
// the words of the field's last refusal and how many it had. What a walk
// of the fields compares before and after it presses what takes a value.
double lastNumberRead(const QWidget& field);
int numbersRead(const QWidget& field);
QString lastNumberRefusal(const QWidget& field);
int numberRefusals(const QWidget& field);

} // namespace fw
