#pragma once
// The decimal marks typed into a number field. A comma is the decimal
// point to many users; dropped, it would turn "1,5" into 15 without a word.
// So in a field that takes a fraction either mark is typed as the point
// (what the field shows is what is read and saved, in every locale), a
// second mark is refused, and a field of whole numbers refuses both; each
// refusal says why next to the field.
#include <QString>

class QWidget;

namespace fw {

// Handles a typed key that is a decimal mark ("," or "."); true when it
// was (typed as the point or refused), false for any other key, which the
// caller judges as before. field: the control or its inner Qt widget.
bool typeDecimalMark(QWidget& field, const QString& key, bool takesFraction);

// Says why what was typed is not taken, next to the widget, and beeps.
void refuseTyped(QWidget& field, const QString& why);

// Whether the text typed into the field reads as a number as a number
// field takes it; when it holds more than one decimal mark ("1,234.5"),
// says why next to the field, rather than reading it as far as its first.
bool takesTypedNumber(QWidget& field, const QString& text);

} // namespace fw
