// The item dialog.
#include "grid/ui/FieldDlg.h"

#include <QRegularExpression>

#include "framework/gui/TextArea.h"
#include "grid/ui/GridWindow.h"
#include "util/GeneralUConstants.h"

namespace tv {

namespace {

TextItemDlg::Layout fieldLayout() {
    TextItemDlg::Layout l;
    l.title = QStringLiteral("Edit Item");
    // Taller than it opens: the first resize makes room.
    l.minHeight = 250;
    l.closeBox = false;
    l.caption = QStringLiteral("Value for");
    l.captionWidth = 70;
    l.labelLeft = 80;
    l.labelWidth = 250;
    l.labelFollowsRight = false;
    l.areaName = QStringLiteral("FValue");
    return l;
}

} // namespace

FieldDlg::FieldDlg(const fw::Ref<GridWindow>& gridWindow, int row, const QString& label, const QString& value)
    : TextItemDlg(gridWindow, fieldLayout(), label, value), itsRow_(row) {
    FValue = area();
}

void FieldDlg::DoOK() {
    // The pair comes first in the pattern, so that "a\r\nb" counts as one line end; with the
    // single characters tried first it would become two. Text that already has CR LF ends
    // therefore comes out unchanged.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QString value = FValue->text();
    value.replace(lineEnd, GeneralU::gCRLF);
    // Once the grid window is gone nothing is handed back, and the edited value is lost.
    if (const auto gw = gridWindow_.lock())
        gw->FDialogBack(itsRow_, value);
}

} // namespace tv
