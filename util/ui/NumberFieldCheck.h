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
// A box of a list of numbers (CheckNumberList) checked part by part: the
// alert naming the part refused and how the parts are separated, the box
// focused with its text selected, and false. A list separated by
// semicolons is then shown as the box's readers take it, separated by
// commas with the point ("87,5; 150" as "87.5,150", or "87.5, 150" where
// the decimal mark is a comma: NumberListShown). `suffix`, a mark the
// box may end with (a letter of its own), is kept.
bool CheckNumberListField(fw::TextField& field, const NumberRule& rule, int most, bool emptyParts, QWidget* parent,
                          const QString& suffix = {});

} // namespace tv
