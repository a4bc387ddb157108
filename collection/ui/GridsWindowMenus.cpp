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
#include "framework/gui/Keys.h"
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
    addMenuHandler(QStringLiteral("EditRedo"), [this](int) {
        DoRedo();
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
        for (const char* name : {"EditUndo", "EditRedo"})
            if (fw::MenuItem* item = fw::MenuBar::model().find(QLatin1String(name)))
                item->setText(QLatin1String(name).mid(4));
    EnableContentItems();
}

void GridsWindow::DoUndo() {
    if (CurrentPane == 4 && itsContent)
        DoContUndo();
}

void GridsWindow::DoRedo() {
    if (CurrentPane == 4 && itsContent)
        DoContRedo();
}

void GridsWindow::DoFind() {
    if (CurrentPane == 4 && itsContent)
        DoContSearchDialog();
}

bool GridsWindow::DoKey(const QString& key) {
    // A character typed where no control took it, on the content page,
    // opens the list's first editable cell. A key held with Command, Option
    // or Control is a menu's (Undo, Save), and one without a character
    // (the arrows, Return, Escape) edits nothing: neither opens an editor,
    // whose closing would count as an edit. Elsewhere no key is ours.
    if (CurrentPane != 4 || !itsContent)
        return false;
    if (fw::Keyboard::commandKey() || fw::Keyboard::optionKey() || fw::Keyboard::controlKey())
        return false;
    if (key.size() != 1 || key.at(0).unicode() < 32 || key.at(0).unicode() == 127)
        return false;
    return itsContent->OpenNextEditable(0, 0);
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
