// The items list of the grid window: the grid's own keyed values beside its
// standard fields, one row each. Names and values are edited in place, items
// added under a free name and deleted, each as one undo step.
//
// A row's entry is found by the tag of its name cell, the key it is stored
// under, never by the cell's text (which may show a refused name for a moment).
#include "framework/core/Dictionary.h"
#include "framework/core/Text.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/Window.h"
#include "grid/Grid.h"
#include "grid/ui/FieldDlg.h"
#include "grid/ui/GridWindow.h"
#include "text/ui/KClick.h"
#include "util/GeneralUAlerts.h"
#include "util/GeneralUConstants.h"

namespace tv {

namespace {

// Column 0 holds the row number and cannot be edited; the name cell also carries the tag that
// leads to the entry.
constexpr int kItemNameColumn = 1, kItemValueColumn = 2;

// Trimmed, each TAB made a blank.
QString cleanValue(const QString& text) {
    // Only the outer line breaks go, with the other outer blanks; those inside a value stay,
    // unlike in CleanLabel().
    QString t = text.trimmed();
    t.replace(GridWindow::kTab, QLatin1Char(' '));
    return t;
}

// An object has no text to show in a cell and reads as empty.
QString textOf(const fw::Variant& v) { return v.isObject() ? QString() : v.toString(); }

} // namespace

// Each TAB, CR or LF becomes one blank, so a CR LF pair inside a name leaves two. Trimming comes
// after, and a name of nothing but such characters ends up empty, which the callers turn away.
QString GridWindow::CleanLabel(const QString& text) {
    QString t = text;
    for (QChar& ch : t)
        if (ch == GridWindow::kTab || ch == QLatin1Char('\r') || ch == QLatin1Char('\n'))
            ch = QLatin1Char(' ');
    return t.trimmed();
}

void GridWindow::bindItems() {
    LItems->model().setMultipleSelection(true);
    LItems->CellClick.bind([this](int row, int column, int x, int y) { return FCellClick(LItems, row, column, x, y); });
    LItems->CellAction.bind(
        [this](int row, int column) { FCellAction(LItems, row, column, LItems->cell(row, column)); });
    LItems->CellLostFocus.bind([this](int row, int column) { EndCellEdit(LItems, row, column); });
    LItems->KeyDown.bind([this](const QString& key) { return LItems_KeyDown(key); });
    // Only TAB is handled for a cell; the other keys are reported as not taken.
    LItems->CellKeyDown.bind([this](int row, int column, const QString& key) {
        if (key != QString(GridWindow::kTab))
            return false;
        FKey(LItems, row, column, key);
        return true;
    });
    LItems->DoubleClick.bind([this] {
        // A double click has menF from the click before it. Opened from the keyboard there was no
        // click, so the row is taken from the list.
        if (LItems->openedByKey())
            menF = LItems->keyRow();
        FDoubleClick();
    });
    LItems->MouseDown.bind([this](int, int) {
        SelChk(false);
        return false;
    });
    IAdder->Clicked.bind([this] { FAddUndo(); });
    Idelete->Clicked.bind([this] { FDelete(); });
}

// Refills the list from the dictionary. Standard fields and objects are passed over, so a row's
// number is not its entry's index: with three standard entries ahead of it, entry 3 stands in row
// 0.
void GridWindow::InitFields() {
    const QStringList headings = {QStringLiteral("#"), QStringLiteral("Name"), QStringLiteral("Value")};
    for (int c = 0; c < headings.size(); ++c)
        LItems->setHeading(c, headings[c]);
    LItems->deleteAllRows();
    const fw::Dictionary& data = *grid_->mData;
    for (qsizetype i = 0; i < data.count(); ++i) {
        const fw::Variant& key = data.key(i);
        if (grid_->mDefData->hasKey(key) || data.valueAt(i).isObject())
            continue;
        FInitRow(-1, textOf(key), textOf(data.valueAt(i)));
    }
}

// Row -1 appends a row, any other is filled again in place. Returns the row used. The name goes
// into both cell and tag, which must agree once an edit is over.
int GridWindow::FInitRow(int row, const QString& name, const QString& value) {
    if (row == -1) {
        LItems->addRow(QString());
        row = LItems->rowCount() - 1;
    }
    LItems->setCell(row, 0, QString::number(row + 1));
    LItems->setCell(row, kItemNameColumn, name);
    LItems->model().setCellTag(row, kItemNameColumn, name);
    LItems->setCell(row, kItemValueColumn, value);
    return row;
}

// Counts up until a name is free: with "Item name" and "Item name 1" taken, the new item is "Item
// name 2".
void GridWindow::FAddUndo() {
    QString name = QStringLiteral("Item name");
    for (int n = 1; grid_->mData->hasKey(name); ++n)
        name = QStringLiteral("Item name ") + QString::number(n);
    RecordEdit(QStringLiteral("Add Item"), [&] { return FAddFull(name, QStringLiteral("Item value"), true); });
}

// True only when an entry was stored and its row added. It records no undo step itself, so a
// caller that wants one wraps it in RecordEdit(), as FAddUndo() does.
bool GridWindow::FAddFull(const QString& name, const QString& value, bool edit) {
    // Typed, added and dropped names alike: one line, no standard field and
    // no other item's name.
    const QString label = CleanLabel(name);
    if (label.isEmpty())
        return false;
    if (grid_->mDefData->hasKey(label)) {
        GeneralU::ShowAlert(QStringLiteral("Name reserved"),
                            QStringLiteral("There is already a standard field called ") + label, window_.data());
        return false;
    }
    if (grid_->mData->hasKey(label)) {
        GeneralU::ShowAlert(QStringLiteral("Name in use"), QStringLiteral("You already have a field called ") + label,
                            window_.data());
        return false;
    }
    // The label is known to be absent here, so a stored value must raise the count; an equal count
    // means that nothing was stored.
    const int before = int(grid_->mData->count());
    grid_->setData(label, value);
    // An empty value stores nothing: no row for it.
    if (grid_->mData->count() == before)
        return false;
    const int row = FInitRow(-1, label, value);
    if (edit)
        LBEditTimerSet(LItems, row, kItemNameColumn);
    return true;
}

// The row is noted before the column is tested, so a double click on the number column also opens
// the right item.
bool GridWindow::FCellClick(fw::ListBox* list, int row, int column, int, int) {
    menF = row;
    if (column == 0)
        return false;
    return EditClickedCell(list, row, column);
}

void GridWindow::FCellAction(fw::ListBox* list, int row, int column, const QString& text) {
    // An edit can end after the window has closed or the list has shrunk; there is then no row to
    // store it from.
    if (closed || row < 0 || row >= list->rowCount())
        return;
    const QString oldName = list->model().cellTag(row, kItemNameColumn).toString();
    bool changed = false;
    if (column == kItemNameColumn) {
        const QString name = CleanLabel(text);
        // Exact: a change of letter case is a change.
        if (fw::sameExact(name, oldName)) {
            // The typed text may still differ from the cleaned name, as " Size " does from "Size",
            // so the stored name is written back.
            list->setCell(row, kItemNameColumn, oldName);
            return;
        }
        const auto refuse = [&](const QString& heading, const QString& message) {
            GeneralU::ShowAlert(heading, message + name, window_.data());
            list->setCell(row, kItemNameColumn, oldName);
        };
        if (name.isEmpty()) {
            list->setCell(row, kItemNameColumn, oldName);
            return;
        }
        if (grid_->mDefData->hasKey(name))
            return refuse(QStringLiteral("Name reserved"), QStringLiteral("There is already a standard field called "));
        // The item's own name in another letter case is no other item's.
        if (grid_->mData->hasKey(name) && !fw::sameText(name, oldName))
            return refuse(QStringLiteral("Name in use"), QStringLiteral("You already have a field called "));
        changed = RecordEdit(QStringLiteral("Change Field Name"), [&] {
            // An item emptied before has no entry left to move.
            if (!grid_->mData->hasKey(oldName))
                return false;
            // The value as stored, not as the cell shows it.
            const QString value = textOf(grid_->mData->value(oldName));
            // The old key goes before the new one is set. When "size" becomes "Size" both may find
            // the same entry, and removing last would take the renamed item away.
            grid_->mData->remove(oldName);
            grid_->setData(name, value);
            return true;
        });
        // Done even when there was no entry to move: the tag then carries the new name, and a
        // value typed later is stored under it.
        list->model().setCellTag(row, kItemNameColumn, name);
        list->setCell(row, kItemNameColumn, name);
    } else if (column == kItemValueColumn) {
        const QString value = cleanValue(text);
        changed = RecordEdit(QStringLiteral("Change Field Value"), [&] {
            // Compared with the stored value, so leaving a cell untouched records no step.
            if (fw::sameExact(value, textOf(grid_->Data(oldName))))
                return false;
            grid_->setData(oldName, value);
            return true;
        });
    }
    if (changed)
        LBSortTimerSet(list, column);
}

void GridWindow::FDoubleClick() {
    // menF may be unset, or point past the end after items were deleted.
    if (menF < 0 || menF >= LItems->rowCount())
        return;
    // The dialog opens and this goes on: OK hands the value back.
    new FieldDlg(sharedAs<GridWindow>(), menF, LItems->cell(menF, kItemNameColumn), LItems->cell(menF, kItemValueColumn));
}

void GridWindow::FDialogBack(int row, const QString& value) {
    // The list may have changed while the dialog was open, so the row is checked again and the
    // name read from its tag, not remembered from the opening.
    if (row < 0 || row >= LItems->rowCount())
        return;
    const QString name = LItems->model().cellTag(row, kItemNameColumn).toString();
    const bool changed = RecordEdit(QStringLiteral("Change Field Value"), [&] {
        if (fw::sameExact(value, textOf(grid_->Data(name))))
            return false;
        grid_->setData(name, value);
        return true;
    });
    if (changed)
        LItems->setCell(row, kItemValueColumn, value);
}

void GridWindow::FDelete() {
    // Taking the focus away ends a cell edit in progress before the tags are read, as a rename
    // changes the key to delete.
    if (window_)
        window_->clearFocusControl();
    RecordEdit(QStringLiteral("Delete Items"), [&] {
        bool removed = false;
        // Only entries are removed in this loop. The rows stay, so r keeps its meaning until
        // Init() runs below.
        for (int r = LItems->rowCount() - 1; r >= 0; --r) {
            if (!LItems->selected(r))
                continue;
            const QString name = LItems->model().cellTag(r, kItemNameColumn).toString();
            // An item whose value was emptied has a row but no entry. If only such rows are
            // selected nothing is removed and no step recorded.
            if (grid_->mData->hasKey(name)) {
                grid_->mData->remove(name);
                removed = true;
            }
        }
        return removed;
    });
    Init();
}

// TAB walks from name to value, then to the name in the next row; from the last value it adds an
// item.
void GridWindow::FKey(fw::ListBox* list, int row, int column, const QString& key) {
    if (key != QString(GridWindow::kTab))
        return;
    if (column == kItemNameColumn) {
        LBEditTimerSet(list, row, kItemValueColumn);
        return;
    }
    // LItems_KeyDown() passes row -1 and column 4, neither a real cell. With any rows present this
    // opens the value cell of row 0; with an empty list -1 < -1 fails and an item is added.
    if (row < list->rowCount() - 1) {
        LBEditTimerSet(list, row + 1, column == kItemValueColumn ? kItemNameColumn : kItemValueColumn);
        return;
    }
    // Moving the focus to the list ends the edit of the last cell before the new item is added.
    list->focusTarget()->setFocus();
    FAddUndo();
}

bool GridWindow::LItems_KeyDown(const QString& key) {
    if (key == QString(GridWindow::kTab)) {
        FKey(LItems, -1, 4, key);
        return true;
    }
    if (IsDeleteKey(key)) {
        FDelete();
        return true;
    }
    return false;
}

} // namespace tv
