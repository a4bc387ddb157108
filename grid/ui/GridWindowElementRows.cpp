// The element list of the grid window: what each column shows, the value
// column for one chosen construct, the menu of values a press on a value
// cell opens, editing a cell and storing what was typed, Tab from cell to
// cell, the show boxes that hide columns, and the text of the selected rows
// that copy and drag carry.
//
// Rows are found by the element index each keeps (shown as its number in
// column 0), never by position:
// sorting the list reorders rows, not elements.
#include <cmath>
#include <optional>
#include <utility>

#include <QHeaderView>
#include <QTreeView>

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/core/Timer.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/Label.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/NumberKeys.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/Window.h"
#include "grid/Construct.h"
#include "grid/ConstructVector.h"
#include "grid/Element.h"
#include "grid/ElementVector.h"
#include "grid/Grid.h"
#include "grid/ui/GridWindow.h"
#include "grid/ui/RatingEdit.h"
#include "text/ui/KClick.h"
#include "util/GeneralUAlerts.h"
#include "util/GeneralUConstants.h"
#include "util/StringU.h"
#include "util/ui/GeneralUListBox.h"
#include "util/WorkProgress.h"

namespace tv {

namespace {

// One entry per column 0 to 3; column 4 takes getValWidthStr.
const QString kElementWidths = QStringLiteral("28,1*,1*,26");

} // namespace

void GridWindow::bindElementRows() {
    LElements->model().setMultipleSelection(true);
    const std::pair<fw::CheckBox*, int> boxes[] = {
        {ShowNtE, GridWindow::kElementNoteColumn}, {ShowWtE, GridWindow::kElementWeightColumn}, {ShowValE, GridWindow::kElementValueColumn}};
    // Named copies for the lambdas: not every compiler captures structured bindings.
    for (const auto& entry : boxes) {
        fw::CheckBox* box = entry.first;
        const int column = entry.second;
        box->Action.bind([this, box, column] { ShowE_Action(box, column); });
    }
    MCElements->Change.bind([this] { MCElements_Change(); });
    LElements->Change.bind([this] {
        if (!fillingElements_)
            SetSelectE();
    });
    LElements->MouseDown.bind([this](int x, int y) { return LElements_MouseDown(x, y); });
    LElements->CellClick.bind(
        [this](int row, int column, int x, int y) { return ECellClick(LElements, row, column, x, y); });
    LElements->CellGotFocus.bind([this](int, int) { ECellHasFocus = true; });
    LElements->CellLostFocus.bind([this](int row, int column) {
        EndCellEdit(LElements, row, column);
        ECellHasFocus = false;
        FocusAddAgain();
    });
    LElements->CellKeyDown.bind(
        [this](int row, int column, const QString& key) { return LElements_CellKeyDown(row, column, key); });
    LElements->KeyDown.bind([this](const QString& key) { return LElements_KeyDown(key); });
    LElements->CellAction.bind(
        [this](int row, int column) { ECellAction(LElements, row, column, LElements->cell(row, column)); });
    // As the construct list: a row keeps its element's index, its cells
    // read the element when shown.
    LElements->model().setCellSource({[this](int row, int column) { return ECellText(row, column); }, {}});
    // A screen reader reads each row under its element's name, and a rating
    // with its element and the construct chosen above.
    LElements->setRowHeaderColumn(GridWindow::kElementNameColumn);
    LElements->setSpokenCell([this](int row, int column) {
        return column == GridWindow::kElementValueColumn ? SpokenRating(EGetNum(row), MCElements->listIndex())
                                                         : QString();
    });
}

void GridWindow::InitElementColumns() {
    const QStringList headings = {QStringLiteral("#"), QStringLiteral("Name"), QStringLiteral("Note"),
                                  QStringLiteral("Wt")};
    fw::ListBoxModel& m = LElements->model();
    for (int c = 0; c < headings.size(); ++c)
        m.setHeading(c, headings[c]);
    using M = fw::ListBoxModel;
    const int alignments[] = {M::AlignRight, M::AlignCenter, M::AlignDefault, M::AlignRight, M::AlignCenter};
    for (int c = 0; c < LElements->columnCount(); ++c)
        m.setColumnAlignment(c, alignments[c]);

    QStringList widths = kElementWidths.split(QLatin1Char(','));
    if (!ShowNtE->value())
        widths[GridWindow::kElementNoteColumn] = QStringLiteral("0");
    if (!ShowWtE->value())
        widths[GridWindow::kElementWeightColumn] = QStringLiteral("0");
    widths << (ShowValE->value() ? getValWidthStr() : QStringLiteral("0"));
    LElements->setColumnWidths(widths.join(QLatin1Char(',')));
    // A hidden note column cannot be dragged open.
    LElements->view()->header()->setSectionResizeMode(
        GridWindow::kElementNoteColumn, ShowNtE->value() ? QHeaderView::Interactive : QHeaderView::Fixed);
    NamCElements->setVisible(ShowValE->value());
    MCElements->setVisible(ShowValE->value());
}

void GridWindow::InitElements() {
    const std::pair<KClick*, const char*> buttons[] = {{EAdder, "Add"}, {EDelete, "Delete"}, {ESorter, "Sort"}};
    for (const auto& [button, caption] : buttons)
        SetButtonCaption(button, QLatin1String(caption));
    ECheckLimit();
    fillingElements_ = true;
    LElements->deleteAllRows();
    grid_->ResetSorts(true, true);
    const std::int64_t n = grid_->Elements->Count();
    // The rows of both lists are the window's building: an open's box
    // shows how far it is (InitConstructs goes on from here).
    const std::int64_t rows = n + grid_->Constructs->Count();
    for (std::int64_t i = 0; i < n; ++i) {
        WorkProgress::report(WorkProgress::Stage::Building, i, rows);
        LElements->addRow();
        EInitRow(int(i), i);
    }
    fillingElements_ = false;
    LElements->setScrollPosition(0);
    SetupElementsCMenu(-1);
    LElements->focusTarget()->setFocus();
}

void GridWindow::EInitRow(int row, std::int64_t index) {
    const auto e = grid_->Elements->GetElement(index);
    LElements->model().setRowTag(row, qlonglong(index));
    LElements->model().useSource(row);
    LElements->setSelected(row, e->Selected());
}

std::int64_t GridWindow::EGetNum(int row) const {
    const QVariant tag = LElements->model().rowTag(row);
    return tag.isValid() ? tag.toLongLong() : -1;
}

QString GridWindow::ECellText(int row, int column) const {
    const std::int64_t k = EGetNum(row);
    if (k < 0 || k >= grid_->Elements->Count())
        return {};
    const auto e = grid_->Elements->GetElement(k);
    switch (column) {
    case 0: return StringU::NStr(double(k + 1), QStringLiteral("##"), QStringLiteral(" "));
    case GridWindow::kElementNameColumn: return e->name;
    case GridWindow::kElementNoteColumn: return e->note;
    case GridWindow::kElementWeightColumn: return fw::str(e->Weight);
    case GridWindow::kElementValueColumn: {
        // The value on the chosen construct, none with no construct chosen.
        const std::int64_t c = MCElements->listIndex();
        return c >= 0 && c < grid_->Constructs->Count() ? grid_->Constructs->GetConstruct(c)->GetValStr(k, true)
                                                        : QString();
    }
    default: return {};
    }
}

void GridWindow::SetupElementsCMenu(std::int64_t index) {
    // The menu raises its change for every row it gains; the values are
    // filled once, for the construct finally chosen.
    fillingElements_ = true;
    grid_->Constructs->MakeCPopup(*MCElements, index, false);
    fillingElements_ = false;
    SetupElementsCValues();
}

void GridWindow::SetupElementsCValues() {
    const std::int64_t c = MCElements->listIndex();
    const bool chosen = c >= 0 && c < grid_->Constructs->Count();
    LElements->setHeading(GridWindow::kElementValueColumn,
                          chosen ? grid_->Constructs->GetConstruct(c)->GetTypeStr() : grid_->Constructs->GetTypeStr());
    // The value cells read the chosen construct when shown.
    LElements->model().useSource();
    if (LElements->model().sortedColumn() == GridWindow::kElementValueColumn)
        LElements->sort();
}

bool GridWindow::ECellClick(fw::ListBox* list, int row, int column, int, int) {
    // The number column selects rows; every other cell opens for editing.
    if (column < GridWindow::kElementNameColumn)
        return false;
    return EditClickedCell(list, row, column);
}

void GridWindow::ECellAction(fw::ListBox* list, int row, int column, const QString& text, bool typed) {
    if (row < 0 || row >= list->rowCount())
        return;
    const std::int64_t g = EGetNum(row);
    if (g < 0 || g >= grid_->Elements->Count())
        return;
    // The row shows the element again, its value for the chosen construct
    // among its cells.
    const auto refill = [&] { EInitRow(row, g); };
    // The editor closed by Undo, by the window closing or by a contextual
    // click: nothing is stored, and the cell shows the grid again.
    if (closed || (typed && list->editEndedByContextualClick())) {
        refill();
        return;
    }
    const QString t = text.trimmed();
    const auto e = grid_->Elements->GetElement(g);
    RatingNote note;
    const bool changed = RecordEdit(QStringLiteral("Change Element Data"), [&] {
        bool changed = false;
        switch (column) {
        case GridWindow::kElementNameColumn:
        case GridWindow::kElementNoteColumn: {
            QString& stored = column == GridWindow::kElementNameColumn ? e->name : e->note;
            const QString cleaned = GridWindow::withoutTabs(t);
            // Exact: a change of letter case is a change.
            changed = !fw::sameExact(cleaned, stored);
            if (changed)
                stored = cleaned;
            break;
        }
        case GridWindow::kElementWeightColumn: {
            // Two decimal marks are refused in words beside the list.
            const std::optional<double> read = fw::readTypedNumber(*list, t, fw::NumberTakes::Fraction);
            if (!read)
                break;
            const double weight = *read;
            if (weight < 0) {
                GeneralU::ShowAlert(QStringLiteral("The weight was not changed"),
                                    QStringLiteral("\"%1\" is not a weight: a weight is a number of 0 or more.").arg(t),
                                    window_.data());
                break;
            }
            changed = weight != e->Weight;
            if (changed)
                e->Weight = weight;
            break;
        }
        case GridWindow::kElementValueColumn: {
            const std::int64_t c = MCElements->listIndex();
            if (c < 0 || c >= grid_->Constructs->Count())
                break;
            const auto construct = grid_->Constructs->GetConstruct(c);
            const std::optional<QString> rating = TypedRating(*list, *construct, t);
            changed = rating && setRatingText(*construct, g, *rating, &note);
            break;
        }
        default:
            break;
        }
        return changed;
    });
    refill();
    // A rating not stored as typed is not changed without a word.
    if (typed && !note.heading.isEmpty())
        GeneralU::ShowAlert(note.heading, note.detail, window_.data());
    if (!changed)
        return;
    SetupConstructsEMenu(g);
    LBSortTimerSet(list, column);
}

void GridWindow::EKey(fw::ListBox* list, int row, int column, const QString& key) {
    if (key != QString(GridWindow::kTab))
        return;
    const bool notes = ShowNtE->value();
    const bool weights = ShowWtE->value();
    if (column == GridWindow::kElementNameColumn && (notes || weights)) {
        LBEditTimerSet(list, row, notes ? GridWindow::kElementNoteColumn : GridWindow::kElementWeightColumn);
        return;
    }
    if (column == GridWindow::kElementNoteColumn && weights) {
        LBEditTimerSet(list, row, GridWindow::kElementWeightColumn);
        return;
    }
    if (row < list->rowCount() - 1) {
        LBEditTimerSet(list, row + 1, column == GridWindow::kElementValueColumn ? GridWindow::kElementValueColumn : GridWindow::kElementNameColumn);
        return;
    }
    // The last row: the list takes the focus, which closes the editor; past
    // a name, note or weight a new element follows while one may be added.
    list->focusTarget()->setFocus();
    if (column != GridWindow::kElementValueColumn && !EAdder->isHidden())
        EAddUndo();
}

bool GridWindow::EClick(int, int) {
    // A row stands for its element; the menu picks the construct.
    return ValueClick(
        LElements, GridWindow::kElementValueColumn, MenE, MenC, MCElements->listIndex(), grid_->Constructs->Count(),
        [](int, int c) { return std::int64_t(c); }, [this](const QString& choice) { return ECellMenu(choice); });
}

bool GridWindow::ECellMenu(const QString& choice) {
    if (MenE < 0 || MenE >= LElements->rowCount())
        return false;
    return StoreValueChoice(LElements, MenE, GridWindow::kElementValueColumn, QStringLiteral("Change Element Data"), MenC, EGetNum(MenE),
                            choice);
}

QString GridWindow::EGetData() const {
    const bool notes = ShowNtE->value();
    QString text;
    for (int r = 0; r < LElements->rowCount(); ++r) {
        if (!LElements->selected(r))
            continue;
        text += LElements->cell(r, GridWindow::kElementNameColumn);
        if (notes)
            text += GridWindow::kTab + LElements->cell(r, GridWindow::kElementNoteColumn);
        text += GeneralU::gEOL;
    }
    return text;
}

void GridWindow::SetSelectE() {
    const std::int64_t ne = grid_->Elements->Count();
    for (int r = 0; r < LElements->rowCount(); ++r) {
        const std::int64_t e = EGetNum(r);
        if (e >= 0 && e < ne)
            grid_->Elements->GetElement(e)->setSelected(LElements->selected(r));
    }
}

void GridWindow::ShowE_Action(fw::CheckBox* box, int column) {
    const bool on = box->value();
    ShowColumn(*LElements, box, column, column == GridWindow::kElementValueColumn ? getValWidthStr() : kElementWidths);
    if (column == GridWindow::kElementNoteColumn)
        LElements->view()->header()->setSectionResizeMode(GridWindow::kElementNoteColumn, on ? QHeaderView::Interactive : QHeaderView::Fixed);
    if (column == GridWindow::kElementValueColumn) {
        NamCElements->setVisible(on);
        MCElements->setVisible(on);
    }
    Changed = true;
}

void GridWindow::MCElements_Change() {
    if (fillingElements_)
        return;
    SetupElementsCValues();
    Changed = true;
}

void GridWindow::TabInElements() {
    grid_->ResetSorts(true, true);
    SetupElementsCValues();
    LElements->focusTarget()->setFocus();
}

bool GridWindow::LElements_MouseDown(int x, int y) {
    BugFixColumnResize(LElements, x, y);
    SelChk(false);
    return EClick(x, y);
}

bool GridWindow::LElements_CellKeyDown(int row, int column, const QString& key) {
    // A weight takes a fraction: a comma is typed as its point.
    if (column == GridWindow::kElementWeightColumn && LElements->activeCell() &&
        fw::typeDecimalMark(*LElements->activeCell(), key, true))
        return true;
    if (key != QString(GridWindow::kTab)) {
        // The edit ends as always; the element may be taken back after it.
        EWithdrawUnnamed(row, column, key);
        AddAgainOnReturn(EAdder, key, addedElement_, EGetNum(row));
        return false;
    }
    EKey(LElements, row, column, key);
    return true;
}

bool GridWindow::LElements_KeyDown(const QString& key) {
    // Outside a cell editor: the Delete key deletes the selected elements.
    if (IsDeleteKey(key)) {
        EDeleteSelected();
        return true;
    }
    // A digit on the selected row rates it on the chosen construct.
    if (ValueKey(
            LElements, ShowValE->value(), GridWindow::kElementValueColumn, key, MenE, MenC, MCElements->listIndex(), grid_->Constructs->Count(),
            [](int, int c) { return std::int64_t(c); }, [this](const QString& choice) { return ECellMenu(choice); }))
        return true;
    // Tab and Shift+Tab go on to the next control as everywhere.
    return RestingListKey(LElements, ShowValE->value(), MCElements, GridWindow::kElementNameColumn, key);
}

void GridWindow::BugFixColumnResize(fw::ListBox* list, int, int y) {
    if (y <= list->defaultRowHeight() && window_)
        window_->clearFocusControl();
}

} // namespace tv
