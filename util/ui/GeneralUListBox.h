#pragma once
// The interface helper module's list box and text field helpers, and their
// ExtendsU halves (list box columns, page panels, text fields).
#include <QString>

#include "framework/core/Ref.h"

namespace fw {
class ListBox;
class PagePanel;
class TextField;
} // namespace fw

namespace tv {
class VariantVector;
} // namespace tv

namespace tv::GeneralU {

// The leading number of the column's cell, less 1, as a double (-1 when the
// cell starts with no number), for each row taken in row order: every row
// when `all`, else the rows whose selected state differs from `unselected`
// (the selected rows when it is false).
fw::Ref<VariantVector> GetListBoxSelected(fw::ListBox& list, int column, bool all, bool unselected);
// Selects the row and deselects every other (a row outside the list: none);
// then repaints the list and its window.
void SelectInListBox(fw::ListBox& list, int row);
// The cell under a point of the list box, by the list's own rule (heading
// and scroll position included): true when the point is on a row and in a
// column; row and column get -1 where there is none.
bool CalcRowCol(const fw::ListBox& list, int x, int y, int& row, int& column);
// Selects the field's whole text and gives it the focus; with a text, sets
// the text first.
void SetSelected(fw::TextField& field);
void SetSelected(fw::TextField& field, const QString& text);

} // namespace tv::GeneralU

namespace tv::ExtendsU {

// Takes the focus from every control of the list's window, then sets the
// column's width entry: "0" to hide it, else the width list's entry for the
// column ("28,28,1*,3*,1*", column 3 → "3*"), or the whole list when it has
// a single entry. A column outside the list raises OutOfBoundsException.
void setColWidth(fw::ListBox& list, int column, bool show, const QString& widthList);
// Hides and shows the panel again so that the help tags of its new page
// appear; called from the panel's Change event.
void fixHelpTagBug(fw::PagePanel& panel);
// Sets the text, selects all of it and gives the field the focus.
void Set(fw::TextField& field, const QString& text);
void setTF(fw::TextField& field, const QString& text);

} // namespace tv::ExtendsU
