// The element dialog.
#include "grid/ui/ElementDlg.h"

#include "framework/gui/TextArea.h"
#include "grid/ui/GridWindow.h"

namespace tv {

namespace {

TextItemDlg::Layout elementLayout() {
    TextItemDlg::Layout l;
    l.title = QStringLiteral("Element Annotation");
    l.caption = QStringLiteral("Note for");
    l.areaName = QStringLiteral("EFNote");
    return l;
}

} // namespace

ElementDlg::ElementDlg(const fw::Ref<GridWindow>& gridWindow, const QString& name, const QString& note)
    : TextItemDlg(gridWindow, elementLayout(), name, note) {
    // The base constructor has run by now, so the text area can be fetched from it.
    EFNote = area();
}

void ElementDlg::DoOK() {
    // Locked for the length of the call; if the grid window is gone, the note is dropped.
    if (const auto gw = gridWindow_.lock())
        gw->EDialogBack(EFNote->text());
}

} // namespace tv
