// The collection window's menu commands: Save and Save As on every page,
// the Edit items by page (Select All and Copy of the grid list; Undo, Copy
// and Find of the content list), and three developer commands. What the
// commands act on belongs to the list, the collection file and the content
// list.
#include "analysis/GridSOCIO.h"
#include "analysis/content/GridContent.h"
#include "collection/ui/GridsWindow.h"
#include "collection/ui/GridsWindowKit.h"
#include "framework/gui/Clipboard.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "text/LogStream.h"
#include "util/GeneralUAlerts.h"
#include "util/ui/cListBox.h"

namespace tv {

void GridsWindow::AddMenuHandlers() {
    addMenuHandler(QStringLiteral("DebugA"), [this](int) {
        DebugA();
        return true;
    });
    addMenuHandler(QStringLiteral("FileSave"), [this](int) {
        DoSave(false);
        return true;
    });
    addMenuHandler(QStringLiteral("FileSaveAs"), [this](int) {
        DoSave(true);
        return true;
    });
    addMenuHandler(QStringLiteral("DebugE"), [](int) { return true; });
    addMenuHandler(QStringLiteral("DebugB"), [this](int) {
        GeneralU::Log().Flushln(ContLB->columnWidths(), true);
        return true;
    });
    addMenuHandler(QStringLiteral("EditUndo"), [this](int) {
        DoUndo();
        return true;
    });
    addMenuHandler(QStringLiteral("EditFind"), [this](int) {
        DoFind();
        return true;
    });
}

void GridsWindow::Event_EnableMenuItems() {
    using GridsKit::EnableItem;
    EnableItem(QStringLiteral("FileSave"));
    EnableItem(QStringLiteral("FileSaveAs"));
    if (CurrentPane == 0) {
        EnableItem(QStringLiteral("EditSelectAll"), LFiles->rowCount() > 0);
        EnableItem(QStringLiteral("EditCopy"), LFiles->selCount() > 0);
        EnableItem(QStringLiteral("EditPaste"), !fw::Clipboard::text().isEmpty());
    }
    // Off the content page Undo has nothing of the list's to name.
    if (CurrentPane != 4)
        if (fw::MenuItem* undo = fw::MenuBar::model().find(QStringLiteral("EditUndo")))
            undo->setText(QStringLiteral("Undo"));
    EnableContentItems();
}

void GridsWindow::DoUndo() {
    if (CurrentPane == 4 && itsContent)
        DoContUndo();
}

void GridsWindow::DoFind() {
    if (CurrentPane == 4 && itsContent)
        DoContSearchDialog();
}

bool GridsWindow::DoKey(const QString& key) {
    // A key that no control took, on the content page, opens the list's
    // first editable cell whatever the key; elsewhere the key is not ours.
    (void)key;
    if (CurrentPane == 4 && itsContent)
        return itsContent->OpenNextEditable(0, 0);
    return false;
}

void GridsWindow::CloseCell() { clearFocusControl(); }

void GridsWindow::DebugA() {
    if (itsSOCIO.isNil()) {
        GeneralU::ShowAlert(QStringLiteral("No SOCIO analysis"),
                            QStringLiteral("Run a SOCIO analysis first: its layout is shown from its result."), this);
        return;
    }
    itsSOCIO->OutputLayoutText(QStringLiteral("Layout"));
}

} // namespace tv
