// What the user's clicks, double clicks, keys and context menu do in the
// content list, and the class columns (the share of a group's items that
// come from the grids of a class).
#include <algorithm>

#include "analysis/cClassGrids.h"
#include "analysis/content/ContentHost.h"
#include "analysis/content/ContentView.h"
#include "analysis/content/GridContent.h"
#include "analysis/content/cContentGroup.h"
#include "framework/core/Fields.h"
#include "framework/core/Numbers.h"
#include "util/BitVector.h"
#include "util/GeneralUConstants.h"

namespace tv {

namespace {

} // namespace

// Returns true after the context menu, after opening a cell editor and after a command click, and
// false when the click ends in plain or shift selection, on a group's first column or on no row.
bool GridContent::CellClick(int row, int column) {
    SelCheckSet(-1, -1);
    // Leaves before the last click is recorded, so opening the menu changes neither the
    // highlighted cell nor the cell a double click acts on.
    if (host_.contextualClick()) {
        ContextualClick(row, column);
        return true;
    }
    // The remembered cell may be gone because rows or columns were removed, or may be the "none"
    // column 100, so it is checked before being redrawn.
    if (mLastClickR < itsLB.rowCount() && mLastClickC < itsLB.columnCount())
        itsLB.invalidateCell(mLastClickR, mLastClickC);
    mLastClickR = row;
    mLastClickC = column;
    itsLB.invalidateCell(row, column);
    const bool shift = host_.shiftDown(), command = host_.commandDown();
    // Read before anything below changes the selection; both the plain and the shift branch depend
    // on the state before the click.
    const bool wasSelected = itsLB.selected(row);
    const auto cc = GetCC(row);
    if (!cc)
        return false;
    if (cc->GetGroup() && column == 0) {
        SelCheckSet(row, -1);
        return false;
    }
    if (itsLB.cellEditable(row, column)) {
        SelSet(false, 0, -1);
        itsLB.editCell(row, column);
        SelCheckSet(row, -1);
        return true;
    }
    // A plain click on a row that is already selected skips this, so a selection of several rows
    // survives it.
    if (!wasSelected && !shift && !command)
        SelSet(false, 0, -1);
    if (shift) {
        int last = -1;
        const int first = SelRange(last);
        if (first < 0) {
            itsLB.setSelected(row, true);
        } else if (!wasSelected) {
            // Extends the range to the clicked row: with rows 4 to 6 selected, a shift click on 9
            // gives 4 to 9 and one on 2 gives 2 to 6.
            const int a = std::min(first, row), b = std::max(last, row);
            SelSet(true, a, b);
            SelCheckSet(a, b);
        } else {
            // A shift click inside the selection shortens it: with rows 4 to 9 selected, a click
            // on 6 keeps 4 to 6 and clears 7 to 9.
            SelSet(true, first, row);
            SelSet(false, row + 1, last);
            SelCheckSet(first, row);
        }
        return false;
    }
    if (command) {
        // A row under a selected group is not toggled by itself, since the group's selection
        // already covers it.
        if (!ParentSelected(*cc, row))
            itsLB.setSelected(row, !itsLB.selected(row));
        return true;
    }
    itsLB.setSelected(row, true);
    return false;
}

// Entries are "caption TAB tag", with "-" as separator and ">" and "<" around a submenu. The tag
// that comes back picks the command, and a tag matching no code does nothing.
void GridContent::ContextualClick(int row, int column) {
    QStringList entries{QStringLiteral("Copy cell\tCC"), QStringLiteral("-")};
    const auto cc = GetCC(row);
    if (mCon) {
        entries << QStringLiteral("Reverse this row\tRR") << QStringLiteral("Reverse selected rows\tRS")
                << QStringLiteral("-");
        // Aligning needs a SOCIO result and an item row, so without either the two entries are
        // left out.
        if (itsSocio && cc && !cc->IsGroup())
            entries << QStringLiteral("Align all to this row\tAA") << QStringLiteral("Align selected to this row\tAS")
                    << QStringLiteral("-");
    }
    const QStringList groupsR = GetGroupsMenu(QStringLiteral("MR"));
    if (!groupsR.isEmpty()) {
        entries << QStringLiteral("Append this to group>") << groupsR << QStringLiteral("<");
        // The groups are listed a second time with the code MS, because the tag alone tells
        // whether the clicked row or the selected rows move.
        entries << QStringLiteral("Append selected to group>") << GetGroupsMenu(QStringLiteral("MS"))
                << QStringLiteral("<");
    }
    const QString tag = host_.popup(entries);
    // A submenu tag such as "MR TAB 12" splits into the code MR and the target row 12. Where a row
    // is passed on as -1, the command works on the selected rows.
    const fw::Fields f(tag, GeneralU::gDEL);
    const QString code = f.text(1);
    if (code == QLatin1String("CC"))
        CopyCell(row, column);
    else if (code == QLatin1String("RR"))
        DoReverse(row, QStringLiteral("Reverse"));
    else if (code == QLatin1String("RS"))
        DoReverse(-1, QStringLiteral("Reverse"));
    else if (code == QLatin1String("AA"))
        DoAlign(row, false);
    else if (code == QLatin1String("AS"))
        DoAlign(row, true);
    else if (code == QLatin1String("MR"))
        DoGroupAppend(int(fw::toInt64(fw::val(f.view(2)))), row);
    else if (code == QLatin1String("MS"))
        DoGroupAppend(int(fw::toInt64(fw::val(f.view(2)))), -1);
}

// Acts on the cell CellClick remembered, not on a position of its own; column 100 means there is
// none.
void GridContent::DoubleClick() {
    if (mLastClickC == 100)
        return;
    // A remembered row that left the list (rows removed since) acts on nothing.
    const auto cc = GetCC(mLastClickR);
    if (cc) {
        if (cc->IsGroup()) {
            host_.openGroupDialog(mLastClickR);
        } else if (mLastClickC == 0) {
            host_.openGridCopy(GetGrid(cc->mGN));
        } else if (mLastClickC == mColIndex) {
            IndexSet(mLastClickR, !host_.shiftDown());
        } else if (mLastClickC == mColMatch && itsSocio) {
            host_.markChanged();
            // The target has to be set before FillMatch, which fills the Match column from it.
            mCCMatch = cc;
            FillMatch();
        }
    }
    // Runs after each double click that had a remembered column, even if no action matched.
    SelSet(false, 0, -1);
    ClearLastClick();
}

void GridContent::CellAction(int row, int column) {
    const auto cc = GetCC(row);
    if (!cc)
        return;
    // An editor closed on the text it opened with edits nothing: no step,
    // and the collection is not marked changed.
    if (cc->CellChanges(itsLB, row, column))
        UndoSave(QStringLiteral("Edit"));
    cc->CellAction(itsLB, row, column);
}

// The callback runs in both cases; without a row there is simply no text to store around it.
void GridContent::WithCellSeen(int row, int column, const QString& text, const std::function<void()>& use) {
    if (const auto cc = GetCC(row))
        cc->WithCellSeen(column, text, use);
    else
        use();
}

bool GridContent::DoKey(const QString& key) {
    // Backspace (character 8) and the forward delete key (127) both delete.
    if (key == GeneralU::gDelete || key == QString(QChar(127))) {
        // The step is saved before the rows go, since it has to hold the list as it was.
        // DoDelete(-1) takes the selected rows.
        UndoSave(QStringLiteral("Delete"));
        DoDelete(-1);
        UpDateCount();
        return true;
    }
    if (key == QLatin1String("\t"))
        return OpenNextEditable(0, 0);
    return false;
}

bool GridContent::DoKeyCell(const QString& key, int row, int column) {
    if (key == QLatin1String("\t"))
        return OpenNextEditable(row, column);
    return false;
}

// Searches to the right and then down, without wrapping. From row 3, column 1 it tries columns 2
// onwards in row 3 and then starts at column 1 in row 4; column 0 is never opened. When nothing is
// left the list gets the focus, and the result is still true, so the Tab key counts as handled.
bool GridContent::OpenNextEditable(int row, int column) {
    for (int r = std::max(row, 0); r < itsLB.rowCount(); ++r) {
        for (int c = r == row ? column + 1 : 1; c < mColDat; ++c) {
            if (c >= 1 && itsLB.cellEditable(r, c)) {
                itsLB.editCell(r, c);
                return true;
            }
        }
    }
    itsLB.focusList();
    return true;
}

void GridContent::CopyCell(int row, int column) { host_.setClipboard(itsLB.cell(row, column)); }

void GridContent::CloseCell() { host_.closeCell(); }

// Column 100 stands for "no cell". The row number stays, and a remembered cell outside the list is
// left untouched.
void GridContent::ClearLastClick() {
    if (mLastClickR < itsLB.rowCount() && mLastClickC < itsLB.columnCount()) {
        itsLB.invalidateCell(mLastClickR, mLastClickC);
        mLastClickC = 100;
    }
}

void GridContent::DoSelect() { host_.selectGrids(itsGrids); }

bool GridContent::SetGroupNote(const std::shared_ptr<cContentGroup>& group, const QString& note) {
    const int row = FindItem(group.get(), 0, false);
    // Letter case counts: a note changed only in case is a change.
    if (group->mNote == note)
        return false;
    // A group inside a collapsed group has no row of its own, so the groups that do show are asked
    // whether they contain it.
    bool inList = row >= 0;
    for (int r = 0; r < itsLB.rowCount() && !inList; ++r)
        if (const auto g = GetCCG(r))
            inList = g->Contains(group.get());
    if (!inList)
        return false;
    // A step of its own, so that Undo takes back the note and not the
    // edit before it (the group itself).
    UndoSave(QStringLiteral("Note"));
    group->mNote = note;
    // Tells the undo bookkeeping that this row now reads differently; otherwise the next step
    // could take it for unchanged.
    group->Touch();
    if (row >= 0)
        group->InitRow(itsLB, row);
    return true;
}

// ----- classes of grids -------------------------------------------------------------------------

void GridContent::InitClasses() {
    // Registered under the name "Content", the same one DoClassAdd uses for its queries.
    if (auto* cg = host_.classGrids())
        cg->Register(QStringLiteral("Content"), itsGrids);
    host_.classCalculate();
}

bool GridContent::ClassShowing(const QString& key) const {
    return std::any_of(mClass.begin(), mClass.end(), [&](const ClassColumn& c) { return fw::sameText(c.a, key); });
}

// Appends the entry to mClass and a column at the right end together, which keeps entry i at
// column mColPercent + 1 + i. A key that already shows is ignored. If the host has no class grids,
// the column still appears, with an empty heading and a total of 0.
void GridContent::DoClassAdd(const QString& key, bool update) {
    CloseCell();
    if (ClassShowing(key))
        return;
    QString attribute;
    QString label;
    fw::Ref<BitVector> grids;
    std::int64_t total = 0;
    if (auto* cg = host_.classGrids()) {
        label = cg->GetValueName(key, attribute);
        grids = cg->QueryBV(QStringLiteral("Content"), key);
        total = cg->QueryNI(QStringLiteral("Content"), key, mCon);
    }
    mClass.push_back({key, grids, attribute + GeneralU::gDEL + label, total});
    const int column = itsLB.columnCount();
    itsLB.setColumnCount(column + 1);
    itsLB.setColumnWidths(itsLB.columnWidths() + QStringLiteral(",") + mWidDefaultPercent);
    itsLB.setHeading(column, label);
    itsLB.setColumnRightAligned(column);
    // CListSet passes false: it adds several classes in a row, updates the percentages once
    // itself, and restoring an arrangement does not mark the collection changed here.
    if (update) {
        UpDatePercent();
        host_.markChanged();
    }
    host_.classButtonsSet();
}

void GridContent::DoClassDelete(const QString& key, bool) {
    CloseCell();
    // Goes backwards, so that erasing an entry does not shift the ones still to be looked at and i
    // still gives the right column.
    for (int i = int(mClass.size()) - 1; i >= 0; --i) {
        if (!fw::sameText(mClass[std::size_t(i)].a, key))
            continue;
        mClass.erase(mClass.begin() + i);
        RemoveColumn(mColPercent + 1 + i);
    }
    UpDatePercent();
    host_.markChanged();
    host_.classButtonsSet();
}

void GridContent::ClassMenuChanged() {
    // The index is checked again on each pass because a removal shortens mClass while the loop
    // runs.
    for (int i = int(mClass.size()) - 1; i >= 0; --i)
        if (i < int(mClass.size()) && !host_.classMenuHasTag(mClass[std::size_t(i)].a))
            DoClassDelete(mClass[std::size_t(i)].a, true);
}

} // namespace tv
