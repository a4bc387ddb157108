/*
 * Serves the content list's requests to its collection window: reading and setting controls,
 * opening grids, showing menus and sheets. Nearly everything acts on the window held in w_, and no
 * state of the list is kept here. The window may hold no content list, for instance while one is
 * still being read, so the methods that use it check for it first.
 */
#include "collection/ui/GridsContentHost.h"

#include <QCursor>

#include "analysis/cClassGrids.h"
#include "analysis/content/GridContent.h"
#include "analysis/content/cContentGroup.h"
#include "collection/ui/ContGroupDlg.h"
#include "collection/ui/ContExportDlg.h"
#include "collection/ui/GridsWindow.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/Clipboard.h"
#include "framework/gui/Desktop.h"
#include "framework/gui/Keys.h"
#include "framework/gui/Label.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/TextField.h"
#include "framework/gui/MenuPlace.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "grid/GridWindowInterface.h"
#include "text/ui/KClick.h"
#include "util/GeneralUAlerts.h"
#include "util/ui/HierarchicalMenu.h"
#include "util/ui/cListBox.h"
#include "framework/core/Numbers.h"

namespace tv {

namespace {

// Maps the list's box numbers to the window's check boxes: 0 name, 1 note, 2 index, 3 match, 4
// mode, 5 percent. The order is the contract with the callers of showBox and setShowBox; any other
// number gives null, which reads as off and ignores setting.
fw::CheckBox* box(const GridsWindow& w, int index) {
    fw::CheckBox* const boxes[] = {w.ContNameCB, w.ContNoteCB, w.ContIndexCB, w.ContMatchCB, w.ContModeCB,
                                   w.ContPercentCB};
    return index >= 0 && index < 6 ? boxes[index] : nullptr;
}

} // namespace

bool GridsContentHost::showBox(int index) const {
    const auto* b = box(w_, index);
    return b && b->value();
}

void GridsContentHost::setShowBox(int index, bool on) {
    if (auto* b = box(w_, index))
        b->setValue(on);
}

void GridsContentHost::setIndexText(const QString& text) { w_.ContIndexText->setText(text); }

cClassGrids* GridsContentHost::classGrids() { return w_.mClassGrids.get(); }

void GridsContentHost::classCalculate() { w_.ClassCalculate(3); }

// Enables one of the two buttons according to the class chosen in the menu: Add while the list
// doesn't show it, Delete while it does.
void GridsContentHost::classButtonsSet() {
    if (!w_.itsContent)
        return;
    const bool showing = w_.itsContent->ClassShowing(w_.ContentClassMenu->Tag());
    w_.ContClassAddBut->setEnabled(!showing);
    w_.ContClassDelBut->setEnabled(showing);
}

bool GridsContentHost::classMenuHasTag(const QString& tag) const { return w_.ContentClassMenu->MenuHasTag(tag); }

QString GridsContentHost::titleStr(const QString& prefix, const QString& suffix, bool withClass) const {
    return w_.GetTitleStr(prefix, suffix, withClass);
}

// Gives a null reference when the window names no default grid file, so the caller has to test the
// result.
fw::Ref<Grid> GridsContentHost::defaultGrid() {
    const fw::FolderItem file = w_.DefaultFile(QStringLiteral("Grid"));
    return file.isNull() ? fw::Ref<Grid>() : GridsWindow::ReadGrid(file);
}

QString GridsContentHost::powerText() const { return fw::typedWithPoint(w_.PowerTxt->text()); }

QString GridsContentHost::data(const QString& key) const { return w_.Data(key).toString(); }

// Not while the window sets itself up (reading a collection file).
void GridsContentHost::markChanged() { w_.MarkChanged(); }

void GridsContentHost::openGridCopy(const fw::Ref<Grid>& grid) { w_.OpenThisGrid(grid, false); }

void GridsContentHost::selectGrids(const fw::Ref<GridVector>& grids) { w_.SetSelected(grids); }

void GridsContentHost::openNewGrid(const fw::Ref<Grid>& grid, const QString& title) {
    GridU::OpenMadeGrid(grid, title);
}

// Ends the edit before taking the focus away, so no cell editor is left open without it.
void GridsContentHost::closeCell() {
    w_.ContLB->endEdit();
    w_.clearFocusControl();
}

void GridsContentHost::bringToFront() {
    // Shown first, since a hidden window can't be made the active one.
    w_.showWindow();
    w_.activateWindow();
}

void GridsContentHost::setClipboard(const QString& text) { fw::Clipboard::setText(text); }

void GridsContentHost::alert(const QString& title, const QString& message) {
    GeneralU::ShowAlert(title, message, &w_);
}

void GridsContentHost::showTooltip(const QString& text) {
    // Placed 20 pixels below the pointer, so the pointer doesn't cover the text.
    fw::Desktop::showTooltip(text, QCursor::pos() + QPoint(0, 20));
}

bool GridsContentHost::shiftDown() const { return fw::Keyboard::shiftKey(); }
bool GridsContentHost::commandDown() const { return fw::Keyboard::commandKey(); }
bool GridsContentHost::contextualClick() const { return w_.ContLB->isContextualClick(); }

// Builds a menu from a flat list and returns the chosen item's tag. An entry ending in ">" opens a
// submenu, "<" closes it, and a TAB parts caption from tag. With "Sort>", "Name\tN", "Note\tO",
// "<", "Copy\tC", the submenu Sort holds Name and Note, Copy stands beside it, and choosing Note
// returns "O".
QString GridsContentHost::popup(const QStringList& entries) {
    fw::MenuItem base(QStringLiteral("ContentMenu"));
    std::vector<fw::MenuItem*> open{&base};
    int n = 0;
    for (const QString& entry : entries) {
        if (entry == QLatin1String("<")) {
            // The base menu is never popped, so a surplus "<" does nothing and open.back() stays
            // valid.
            if (open.size() > 1)
                open.pop_back();
            continue;
        }
        const QString name = QStringLiteral("ContentItem") + QString::number(n++);
        // Tested before the TAB is looked for, so an item's tag must not end in ">" or the entry
        // would become a submenu.
        if (entry.endsWith(QLatin1Char('>'))) {
            open.push_back(open.back()->append(name, entry.chopped(1)));
            continue;
        }
        // Only the first TAB divides the entry; later ones stay in the tag.
        const qsizetype tab = entry.indexOf(QLatin1Char('\t'));
        fw::MenuItem* item = open.back()->append(name, tab < 0 ? entry : entry.left(tab));
        if (tab >= 0)
            item->setTag(entry.mid(tab + 1));
    }
    const fw::MenuItem* chosen = fw::MenuBar::popUp(base, fw::menuPlace());
    // Choosing an item without a tag returns an empty string, just as dismissing the menu does.
    // The tag is read here because the items belong to base, which ends with this call.
    return chosen ? chosen->tag().toString() : QString();
}

void GridsContentHost::openGroupDialog(int row) {
    if (!w_.itsContent)
        return;
    // A row without a group opens nothing. The sheet deletes itself when closed, so no pointer to
    // it is kept.
    if (const auto group = w_.itsContent->GetCCG(row))
        (new ContGroupDlg(w_, w_.itsContent, group))->showWindow();
}

void GridsContentHost::openExportDialog() {
    if (w_.itsContent)
        (new ContExportDlg(w_, w_.itsContent))->showWindow();
}

} // namespace tv
