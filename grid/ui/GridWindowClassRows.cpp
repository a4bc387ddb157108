// The class list of the grid window: what each row shows, editing names and
// notes in place, Tab from cell to cell, adding and deleting classes, the
// "Case"/"Rule" switch, the show boxes and the text of the selected rows.
//
// Rows are found by the class number in column 0, never by position:
// sorting the list reorders rows, not classes. Every change to the classes
// is written into the grid's class lines at once (cClasses::Store), so that
// the grid's text, and with it every undo step, holds it.
#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/RadioButton.h"
#include "framework/gui/TextField.h"
#include "framework/gui/Window.h"
#include "grid/Grid.h"
#include "grid/cClasses.h"
#include "grid/ui/ClassDlg.h"
#include "grid/ui/GridWindow.h"
#include "text/ui/KClick.h"
#include "util/BitVector.h"
#include "util/GeneralUAlerts.h"
#include "util/GeneralUConstants.h"
#include "util/StringU.h"
#include "util/ui/GeneralUListBox.h"

namespace tv {

namespace {

// Widths in column order, with one entry for each of the five columns. InitClassColumns writes "0"
// over the entry of a column whose box is off, and ShowX_Action hands the same string to
// ShowColumn, so a new or moved column needs its entry changed here too.
const QString kClassWidths = QStringLiteral("28,28,1*,3*,1*");

} // namespace

// Connects the class list and its controls to their handlers. The boxes, the two radio buttons and
// the add and delete buttons are dereferenced here, so createClassesPage must have run before.
void GridWindow::bindClassRows() {
    LClasses->model().setMultipleSelection(true);
    const std::pair<fw::CheckBox*, int> boxes[] = {
        {ShowCountX, GridWindow::kClassCountColumn}, {ShowX, GridWindow::kClassMeaningColumn}, {ShowNtX, GridWindow::kClassNoteColumn}};
    // Named copies for the lambdas: not every compiler captures structured bindings.
    for (const auto& entry : boxes) {
        fw::CheckBox* box = entry.first;
        const int column = entry.second;
        // Box and column are captured by value, because the handler runs long after the loop's
        // locals are gone.
        box->Action.bind([this, box, column] { ShowX_Action(box, column); });
    }
    for (fw::RadioButton* button : ClassCaseRule)
        button->Action.bind([this] { XCaseRuleChanged(); });
    // While code fills a row, the row can already have its number but not yet its selection.
    // Copying the selection to the classes at that moment would clear the flag of a selected
    // class, so the handler waits for fillingClasses_ to be off.
    LClasses->Change.bind([this] {
        if (!fillingClasses_)
            SetSelectX();
    });
    LClasses->MouseDown.bind([this](int x, int y) {
        BugFixColumnResize(LClasses, x, y);
        SelChk(false);
        return XClick(x, y);
    });
    LClasses->DoubleClick.bind([this] {
        // Opening by key involves no mouse press, so MenX could still hold the row of an earlier
        // click. The row is taken from the list instead before XDoubleClick reads it.
        if (LClasses->openedByKey())
            MenX = LClasses->keyRow();
        XDoubleClick();
    });
    LClasses->KeyDown.bind([this](const QString& key) { return LClasses_KeyDown(key); });
    LClasses->CellKeyDown.bind(
        [this](int row, int column, const QString& key) { return LClasses_CellKeyDown(row, column, key); });
    LClasses->CellClick.bind(
        [this](int row, int column, int x, int y) { return XCellClick(LClasses, row, column, x, y); });
    LClasses->CellAction.bind(
        [this](int row, int column) { XCellAction(LClasses, row, column, LClasses->cell(row, column)); });
    LClasses->CellLostFocus.bind([this](int row, int column) { EndCellEdit(LClasses, row, column); });
    XAdder->Clicked.bind([this] { XAddUndo(); });
    XDeleter->Clicked.bind([this] { XDelete(); });
}

// Sets headings, alignments and widths. The alignment table is indexed up to columnCount, so the
// list may have at most five columns unless the table grows with it.
void GridWindow::InitClassColumns() {
    const QStringList headings = {QStringLiteral("#"), QStringLiteral("Cnt"), QStringLiteral("Name"),
                                  QStringLiteral("Meaning"), QStringLiteral("Note")};
    for (int c = 0; c < headings.size(); ++c)
        LClasses->setHeading(c, headings[c]);
    using M = fw::ListBoxModel;
    // The number right-aligned at the edge, the rest 2 points in.
    const int alignments[] = {M::AlignRight, M::AlignRight, M::AlignLeft, M::AlignLeft, M::AlignLeft};
    for (int c = 0; c < LClasses->columnCount(); ++c) {
        LClasses->model().setColumnAlignment(c, alignments[c]);
        LClasses->model().setColumnAlignmentOffset(c, c == 0 ? 0 : 2);
    }
    // Starts from the full widths and closes the hidden columns. With only Note off the result is
    // "28,28,1*,3*,0".
    QStringList widths = kClassWidths.split(QLatin1Char(','));
    const std::pair<const fw::CheckBox*, int> shown[] = {
        {ShowCountX, GridWindow::kClassCountColumn}, {ShowX, GridWindow::kClassMeaningColumn}, {ShowNtX, GridWindow::kClassNoteColumn}};
    for (const auto& [box, column] : shown)
        if (!box->value())
            widths[column] = QStringLiteral("0");
    LClasses->setColumnWidths(widths.join(QLatin1Char(',')));
}

// Rebuilds the whole list in class order, so a sorted order is lost but the selection survives:
// XInitRow reads it back from the classes. The flag stays on for the whole loop so that no
// half-filled list is written to them.
void GridWindow::InitClassesLB() {
    fillingClasses_ = true;
    LClasses->deleteAllRows();
    const std::int64_t n = grid_->Classes->Count();
    for (std::int64_t i = 0; i < n; ++i) {
        LClasses->addRow();
        XInitRow(int(i), i);
    }
    fillingClasses_ = false;
    LClasses->setScrollPosition(0);
    LClasses->focusTarget()->setFocus();
}

// Rebuilds only when SetupClassCover returns true for the present wild card text. Otherwise the
// rows keep their order, and the list does not take the focus.
void GridWindow::TabinClasses() {
    if (grid_->SetupClassCover(XGetMeta()))
        InitClassesLB();
}

// Fills one row from one class. Row and index are separate because a sorted list can show class 4
// in row 0. A row out of range or an index without a class leaves the list as it was.
void GridWindow::XInitRow(int row, std::int64_t index) {
    // Comes before the cells are built, because the count shown is read from the class's cover.
    grid_->SetupClassCover(XGetMeta());
    const auto c = index >= 0 ? grid_->Classes->GetClass(index) : fw::Ref<cClass>();
    if (!c || row < 0 || row >= LClasses->rowCount())
        return;
    // The position in this array is the column number. Column 0 holds index + 1, which XGetNum
    // turns back into the index, so both must change together.
    const QString cells[] = {StringU::NStr(double(index + 1), QStringLiteral("##"), QStringLiteral(" ")),
                             QString::number(c->GetPosCover()->Count()), c->name,
                             c->GetDescription(ClassesAsRules()), c->mNote};
    for (int col = 0; col < 5; ++col)
        LClasses->setCell(row, col, cells[col]);
    // The old state is put back rather than simply cleared: InitClassesLB calls this with the flag
    // already on and needs it on for its remaining rows.
    const bool filling = fillingClasses_;
    fillingClasses_ = true;
    LClasses->setSelected(row, c->Selected());
    fillingClasses_ = filling;
}

QString GridWindow::XGetMeta() const { return ClassMeta->text(); }

// Button 1 is "Rule", as createClassesPage numbers them.
bool GridWindow::ClassesAsRules() const { return ClassCaseRule[1]->value(); }

// Turns the shown number back into a class index: 3 gives 2. A cell that reads as 0 gives -1, so
// callers must check the range before using the result.
std::int64_t GridWindow::XGetNum(int row) const {
    return std::int64_t(std::trunc(fw::val(LClasses->cell(row, 0)) - 1));
}

// Builds one line for each selected row, in the order shown, not in class order. The name comes
// first, then the columns whose boxes are on: with Count and Note on and Meaning off, a line is
// name, count, note. No selection gives an empty string.
QString GridWindow::XGetData() const {
    QStringList lines;
    for (int r = 0; r < LClasses->rowCount(); ++r) {
        if (!LClasses->selected(r))
            continue;
        QString line = LClasses->cell(r, GridWindow::kClassNameColumn);
        const std::pair<const fw::CheckBox*, int> shown[] = {
            {ShowCountX, GridWindow::kClassCountColumn}, {ShowX, GridWindow::kClassMeaningColumn}, {ShowNtX, GridWindow::kClassNoteColumn}};
        for (const auto& [box, column] : shown)
            if (box->value())
                line += GridWindow::kTab + LClasses->cell(r, column);
        lines << line;
    }
    return lines.join(GeneralU::gEOL);
}

// Remembers the pressed row in MenX for XDoubleClick and XDialogBack, which act on that row later.
bool GridWindow::XClick(int, int) {
    MenX = mCursorRow;
    return false;
}

bool GridWindow::XCellClick(fw::ListBox* list, int row, int column, int, int) {
    // A click alone changes nothing, so it does not mark the window changed.
    if (column != GridWindow::kClassNameColumn && column != GridWindow::kClassNoteColumn)
        return false;
    return EditClickedCell(list, row, column);
}

// Stores an edited name or note in the class that the row's number names, then fills the row again
// from the class.
void GridWindow::XCellAction(fw::ListBox* list, int row, int column, const QString& text) {
    if (row < 0 || row >= list->rowCount())
        return;
    const std::int64_t index = XGetNum(row);
    const auto c = index >= 0 ? grid_->Classes->GetClass(index) : fw::Ref<cClass>();
    if (!c)
        return;
    // The edit was abandoned, so the row is filled from the class again and the typed text is
    // dropped.
    if (closed || list->editEndedByContextualClick()) {
        XInitRow(row, index);
        return;
    }
    // A class line keeps its name and note in fields of their own.
    const QString t = CleanLabel(text);
    // The function passed in reports whether anything was stored; the same answer decides below
    // whether the list is to be sorted again.
    const bool changed = RecordEdit(QStringLiteral("Change Class Data"), [&] {
        if (column != GridWindow::kClassNameColumn && column != GridWindow::kClassNoteColumn)
            return false;
        QString& stored = column == GridWindow::kClassNameColumn ? c->name : c->mNote;
        // Exact: a change of letter case is a change.
        if (fw::sameExact(t, stored))
            return false;
        stored = t;
        grid_->Classes->Store();
        return true;
    });
    // Runs even without a change, since the cell may still show text that CleanLabel altered.
    XInitRow(row, index);
    if (changed)
        LBSortTimerSet(list, column);
}

// Tab goes from name to note if notes are shown, otherwise to the name in the next row. With notes
// hidden, Tab in row 2 of a longer list opens the name in row 3.
void GridWindow::XKey(fw::ListBox* list, int row, int column, const QString& key) {
    if (key != QString(GridWindow::kTab))
        return;
    if (column == GridWindow::kClassNameColumn && ShowNtX->value()) {
        LBEditTimerSet(list, row, GridWindow::kClassNoteColumn);
        list->focusTarget()->setFocus();
        return;
    }
    if (row < list->rowCount() - 1) {
        LBEditTimerSet(list, row + 1, GridWindow::kClassNameColumn);
        return;
    }
    // After the last row the list itself takes the focus; no class is added.
    list->focusTarget()->setFocus();
}

bool GridWindow::LClasses_KeyDown(const QString& key) {
    // Tab and Shift+Tab leave the list, as they leave every list.
    if (IsDeleteKey(key)) {
        XDelete();
        return true;
    }
    return false;
}

bool GridWindow::LClasses_CellKeyDown(int row, int column, const QString& key) {
    if (key != QString(GridWindow::kTab))
        return false;
    XKey(LClasses, row, column, key);
    return true;
}

// Relies on MenX, set by the mouse press or by the double click handler just before.
void GridWindow::XDoubleClick() {
    if (MenX < 0 || MenX >= LClasses->rowCount())
        return;
    // The row's number names the class; one that names none opens nothing.
    const std::int64_t index = XGetNum(MenX);
    if (index < 0 || !grid_->Classes->GetClass(index))
        return;
    // The editor opens and this goes on: its Update hands back.
    new ClassDlg(*this, index, ClassesAsRules());
}

// Refreshes the row in MenX once the class editor hands back. The bounds are checked again because
// the list may have become shorter in the meantime.
void GridWindow::XDialogBack() {
    if (MenX >= 0 && MenX < LClasses->rowCount())
        XInitRow(MenX, XGetNum(MenX));
}

void GridWindow::XAddUndo() {
    RecordEdit(QStringLiteral("Add Class"), [&] {
        grid_->Classes->Add(cClass::New(grid_->Classes, QStringLiteral("Class name")));
        grid_->Classes->Store();
        return true;
    });
    // Read after the adding, so it is the index of the new class: with four classes before, it is
    // 4 and the new row shows number 5.
    const std::int64_t index = grid_->Classes->Bound();
    fillingClasses_ = true;
    LClasses->addRow();
    fillingClasses_ = false;
    XInitRow(LClasses->rowCount() - 1, index);
}

void GridWindow::XDelete() {
    // Takes the focus out of an open cell first, so that its edit ends before the selection and
    // the numbers are read.
    if (window_)
        window_->clearFocusControl();
    std::vector<std::int64_t> indexes;
    const std::int64_t n = grid_->Classes->Count();
    for (int r = LClasses->rowCount() - 1; r >= 0; --r)
        if (LClasses->selected(r)) {
            const std::int64_t i = XGetNum(r);
            // Keeps each valid index once, so that no class is handed to Remove twice.
            if (i >= 0 && i < n && std::find(indexes.begin(), indexes.end(), i) == indexes.end())
                indexes.push_back(i);
        }
    std::vector<std::pair<std::int64_t, std::int64_t>> pairs;
    // The question appears only when other classes depend on the chosen ones. An answer of 0
    // leaves before anything is changed.
    if (grid_->Classes->DependentClasses(indexes, pairs) &&
        GeneralU::ShowConfirm(QStringLiteral("Changes in dependent classes"),
                              QStringLiteral("This deletion will modify remaining classes that are dependent on those "
                                             "deleted. Do you wish to proceed?"),
                              window_.data()) == 0)
        return;
    const bool changed = RecordEdit(QStringLiteral("Delete Classes"), [&] {
        if (indexes.empty())
            return false;
        fw::Array<std::int64_t> remove(QList<std::int64_t>(indexes.begin(), indexes.end()));
        grid_->Classes->Remove(remove);
        grid_->Classes->ValidateClasses();
        // Must come last, so that the class lines hold the classes as they are after removal and
        // validation.
        grid_->Classes->Store();
        return true;
    });
    // Removal shifts the later classes: after deleting class 2 of 4, the old 3 is now 2. The
    // numbers in the rows are stale until the window is set up again.
    if (changed)
        Init();
}

// The Meaning column depends on the switch, because GetDescription is given ClassesAsRules.
void GridWindow::XCaseRuleChanged() {
    // Both buttons report; the list is filled once the switch has settled.
    InitClassesLB();
}

// Copies the list's selection into the classes, matching by number so that sorting does no harm.
// Store runs once at the end, and only if some flag differed.
void GridWindow::SetSelectX() {
    const std::int64_t n = grid_->Classes->Count();
    bool changed = false;
    for (int r = 0; r < LClasses->rowCount(); ++r) {
        const std::int64_t i = XGetNum(r);
        if (i < 0 || i >= n)
            continue;
        const auto c = grid_->Classes->GetClass(i);
        if (c->Selected() != LClasses->selected(r)) {
            c->setSelected(LClasses->selected(r));
            changed = true;
        }
    }
    // The flags are part of the class lines.
    if (changed)
        grid_->Classes->Store();
}

// Serves all three show boxes. It marks the window changed although no class is touched.
void GridWindow::ShowX_Action(fw::CheckBox* box, int column) {
    ShowColumn(*LClasses, box, column, kClassWidths);
    Changed = true;
}

} // namespace tv
