// Helpers the windows use on their list boxes, text fields and page panels.
#include "util/ui/GeneralUListBox.h"

#include <QApplication>
#include <QPointer>

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/PagePanel.h"
#include "framework/gui/TextField.h"
#include "util/VariantVector.h"
#include "util/ExtendsU.h"
#include "util/GeneralU.h"

namespace tv::GeneralU {

fw::Ref<VariantVector> GetListBoxSelected(fw::ListBox& list, int column, bool all, bool unselected) {
    auto result = fw::Ref<VariantVector>::make();
    // The count is read for every row: a handler may change the list.
    for (int row = 0; row < list.rowCount(); ++row)
        if (all || list.selected(row) != unselected)
            result->Push(fw::val(list.cell(row, column)) - 1.0);
    return result;
}

void SelectInListBox(fw::ListBox& list, int row) {
    for (int r = 0; r < list.rowCount(); ++r)
        list.setSelected(r, r == row);
    list.refresh();
    if (QWidget* w = list.window())
        w->update();
}

bool CalcRowCol(const fw::ListBox& list, int x, int y, int& row, int& column) {
    // The list's own hit test knows the heading and the scroll position;
    // counting rows from the top of the box would name the wrong row once
    // the list is scrolled.
    row = list.rowFromXY(x, y);
    column = list.columnFromXY(x, y);
    return row >= 0 && column >= 0;
}

void SetSelected(fw::TextField& field) {
    field.setSelStart(0);
    field.setSelLength(static_cast<int>(field.text().size()));
    field.qt()->setFocus();
}

void SetSelected(fw::TextField& field, const QString& text) {
    field.setText(text);
    SetSelected(field);
}

} // namespace tv::GeneralU

namespace tv::ExtendsU {

void setColWidth(fw::ListBox& list, int column, bool show, const QString& widthList) {
    if (QWidget* f = list.window()->focusWidget())
        f->clearFocus();
    const QString sep = QStringLiteral(",");
    QString entry;
    if (!show)
        entry = QStringLiteral("0");
    else if (!widthList.contains(sep))
        entry = widthList;
    else
        entry = fw::nthField(widthList, sep, column + 1);
    list.model().setColumnWidth(column, entry);
}

void fixHelpTagBug(fw::PagePanel& panel) {
    // Hidden, the panel hands the focus on out of it (to a page tab beside
    // it): the control of its page that had it takes it back.
    const QPointer<QWidget> focused = QApplication::focusWidget();
    const bool inside = focused && panel.isAncestorOf(focused);
    panel.setVisible(false);
    panel.setVisible(true);
    if (inside && focused && focused->isVisible() && focused->isEnabled())
        focused->setFocus(Qt::OtherFocusReason);
}

void Set(fw::TextField& field, const QString& text) { GeneralU::SetSelected(field, text); }

void setTF(fw::TextField& field, const QString& text) { GeneralU::SetSelected(field, text); }

} // namespace tv::ExtendsU
