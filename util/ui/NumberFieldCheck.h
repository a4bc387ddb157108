#pragma once
// A number box checked with its rule before its number is taken (a dialog's
// OK, a field's commit): a refused text is said in an alert over the dialog,
// and the box gets the focus with its text selected, so that the user types
// the number again and nothing out of range is stored.
#include <optional>

#include "util/NumberRule.h"

class QWidget;

namespace fw {
class TextField;
} // namespace fw

namespace tv {

// The box's number when its text stands within the rule; otherwise the
// alert, the box focused with its text selected, and nothing.
std::optional<double> CheckNumberField(fw::TextField& field, const NumberRule& rule, QWidget* parent);
// The refusal of a box's text by the rule (for a box of several numbers
// checked part by part): the alert, the box focused with its text selected.
void RefuseField(fw::TextField& field, const NumberRule& rule, QWidget* parent);

} // namespace tv
