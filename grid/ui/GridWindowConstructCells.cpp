// Editing the construct list of the grid window in place: a click on a cell
// opens it, the text is stored into the row's construct when the editor
// closes, a press on a value cell offers the values the construct can take,
// Tab moves from cell to cell and adds a construct past the last row, and
// Delete deletes the selected constructs.
//
// Rows are found by the construct index each keeps (shown as its number
// in column 0), never by position:
// sorting the list reorders rows, not constructs. Every edit is one undo
// step, "Change Construct Data", kept only when the grid changed.
#include <cmath>
#include <functional>
#include <optional>

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/NumberKeys.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/Window.h"
#include "grid/Construct.h"
#include "grid/ConstructVector.h"
#include "grid/Grid.h"
#include "grid/ui/GridWindow.h"
#include "grid/ui/RatingEdit.h"
#include "util/GeneralUAlerts.h"
#include "util/GeneralUConstants.h"

namespace tv {

namespace {

} // namespace

void GridWindow::bindConstructCells() {
    LConstructs->MouseDown.bind([this](int x, int y) { return LConstructs_MouseDown(x, y); });
    LConstructs->CellClick.bind(
        [this](int row, int column, int x, int y) { return CCellClick(LConstructs, row, column, x, y); });
    LConstructs->CellGotFocus.bind([this](int, int) { CCellHasFocus = true; });
    LConstructs->CellLostFocus.bind([this](int row, int column) {
        EndCellEdit(LConstructs, row, column);
        CCellHasFocus = false;
        FocusAddAgain();
    });
    LConstructs->CellKeyDown.bind(
        [this](int row, int column, const QString& key) { return LConstructs_CellKeyDown(row, column, key); });
    LConstructs->KeyDown.bind([this](const QString& key) { return LConstructs_KeyDown(key); });
    LConstructs->CellAction.bind([this](int row, int column) {
        CCellAction(LConstructs, row, column, LConstructs->cell(row, column));
    });
}

bool GridWindow::LConstructs_MouseDown(int x, int y) {
    BugFixColumnResize(LConstructs, x, y);
    SelChk(false);
    return CClick(x, y);
}

bool GridWindow::CCellClick(fw::ListBox* list, int row, int column, int, int) {
    // The number column selects rows and the list ticks the output box itself.
    if (column == GridWindow::kConstructNumberColumn || column == GridWindow::kConstructOutputColumn)
        return false;
    return EditClickedCell(list, row, column);
}

void GridWindow::CCellAction(fw::ListBox* list, int row, int column, const QString& text, bool typed) {
    if (row < 0 || row >= list->rowCount())
        return;
    const std::int64_t k = CGetNum(row);
    if (k < 0 || k >= grid_->Constructs->Count())
        return;
    const auto construct = grid_->Constructs->GetConstruct(k);
    const int e = MEConstructs->listIndex();
    const bool chosen = e >= 0 && e < grid_->Elements->Count();
    // The row shows the construct again, its value for the chosen element
    // among its cells: what was stored, or what it held.
    const auto refill = [&] { CInitRow(row, k); };
    // The editor closed by Undo, by the window closing or by a contextual
    // click: nothing is stored. A tick of the output box is no editor's end,
    // whatever ended the last edit.
    if (closed || (typed && column != GridWindow::kConstructOutputColumn && list->editEndedByContextualClick())) {
        refill();
        return;
    }
    const QString t = text.trimmed();
    RatingNote note;
    // Pole, name and note texts are stored with blanks for TABs; a change of
    // letter case is a change.
    const auto storeText = [&](const QString& stored, const std::function<void(const QString&)>& store) {
        const QString cleaned = GridWindow::withoutTabs(t);
        if (fw::sameExact(cleaned, stored))
            return false;
        store(cleaned);
        return true;
    };
    const bool changed = RecordEdit(QStringLiteral("Change Construct Data"), [&] {
        switch (column) {
        case GridWindow::kConstructLeftColumn:
            return storeText(construct->GetEndRangeStr(false), [&](const QString& pole) {
                construct->SetEndRangeStr(pole, construct->GetEndRangeStr(true));
            });
        case GridWindow::kConstructRightColumn:
            return storeText(construct->GetEndRangeStr(true), [&](const QString& pole) {
                construct->SetEndRangeStr(construct->GetEndRangeStr(false), pole);
            });
        case GridWindow::kConstructNameColumn:
            return storeText(construct->GetNameStr(), [&](const QString& name) { construct->SetNameStr(name); });
        case GridWindow::kConstructNoteColumn:
            return storeText(construct->note, [&](const QString& note) { construct->note = note; });
        case GridWindow::kConstructWeightColumn: {
            // Compared as numbers: "1.0" over a weight of 1 is no change.
            // Two decimal marks are refused in words beside the list.
            const std::optional<double> read = fw::readTypedNumber(*list, t, fw::NumberTakes::Fraction);
            if (!read)
                return false;
            const double weight = *read;
            if (weight < 0) {
                GeneralU::ShowAlert(QStringLiteral("The weight was not changed"),
                                    QStringLiteral("\"%1\" is not a weight: a weight is a number of 0 or more.").arg(t),
                                    window_.data());
                return false;
            }
            if (weight == construct->Weight)
                return false;
            construct->Weight = weight;
            return true;
        }
        case GridWindow::kConstructLevelColumn: {
            // A whole number; one outside 0 to 100 is stored as 100. A
            // decimal mark is refused in words beside the list.
            const std::optional<double> read = fw::readTypedNumber(*list, t, fw::NumberTakes::Whole);
            if (!read)
                return false;
            const std::int64_t before = construct->Priority();
            construct->setPriority(fw::toInt64(std::trunc(*read)));
            return construct->Priority() != before;
        }
        case GridWindow::kConstructOutputColumn: {
            const bool ticked = list->model().cellCheck(row, GridWindow::kConstructOutputColumn);
            if (ticked == construct->Output())
                return false;
            construct->setOutput(ticked);
            return true;
        }
        case GridWindow::kConstructValueColumn: {
            if (!chosen)
                return false;
            const std::optional<QString> rating = TypedRating(*list, *construct, t);
            return rating && setRatingText(*construct, e, *rating, &note);
        }
        default:
            return false;
        }
    });
    refill();
    // A rating not stored as typed is not changed without a word.
    if (typed && !note.heading.isEmpty())
        GeneralU::ShowAlert(note.heading, note.detail, window_.data());
    if (!changed)
        return;
    if (column != GridWindow::kConstructValueColumn)
        SetupElementsCMenu(-1);
    // A pole changes the construct's type text.
    if (column == GridWindow::kConstructLeftColumn || column == GridWindow::kConstructRightColumn)
        list->setHeading(GridWindow::kConstructValueColumn, grid_->Constructs->GetTypeStr());
    LBSortTimerSet(list, column);
}

void GridWindow::CKey(fw::ListBox* list, int row, int column, const QString& key) {
    if (key != QString(GridWindow::kTab))
        return;
    // The next shown column of the same row after `column`, or 0 for none.
    const std::pair<fw::CheckBox*, int> shown[] = {{ShowNamC, GridWindow::kConstructNameColumn},
                                                   {ShowNtC, GridWindow::kConstructNoteColumn},
                                                   {ShowWtC, GridWindow::kConstructWeightColumn},
                                                   {ShowLevC, GridWindow::kConstructLevelColumn},
                                                   {ShowOutC, GridWindow::kConstructOutputColumn}};
    int next = 0;
    if (column == GridWindow::kConstructLeftColumn) {
        next = GridWindow::kConstructRightColumn;
    } else if (column >= GridWindow::kConstructRightColumn && column <= GridWindow::kConstructWeightColumn) {
        for (const auto& [box, c] : shown)
            if (c > column && box->value()) {
                next = c;
                break;
            }
    }
    if (next != 0) {
        LBEditTimerSet(list, row, next);
        return;
    }
    if (row < list->rowCount() - 1) {
        LBEditTimerSet(list, row + 1, column == GridWindow::kConstructValueColumn ? GridWindow::kConstructValueColumn : GridWindow::kConstructLeftColumn);
        return;
    }
    // Past the last row: the list takes the focus, which closes the editor
    // and stores its text; from a construct's own cells a new one follows.
    list->focusTarget()->setFocus();
    if (column != GridWindow::kConstructValueColumn && grid_->AddCOK())
        CAddUndo(QString());
}

bool GridWindow::LConstructs_CellKeyDown(int row, int column, const QString& key) {
    // A weight takes a fraction, a level whole numbers.
    if ((column == GridWindow::kConstructWeightColumn || column == GridWindow::kConstructLevelColumn) &&
        LConstructs->activeCell() &&
        fw::typeDecimalMark(*LConstructs->activeCell(), key, column == GridWindow::kConstructWeightColumn))
        return true;
    if (key != QString(GridWindow::kTab)) {
        AddAgainOnReturn(CAdder, key, addedConstruct_, CGetNum(row));
        return false;
    }
    CKey(LConstructs, row, column, key);
    return true;
}

bool GridWindow::LConstructs_KeyDown(const QString& key) {
    // Backspace, or the Delete key.
    if (IsDeleteKey(key)) {
        CDelete_();
        return true;
    }
    // A digit on the selected row rates the chosen element on its construct.
    if (ValueKey(
            LConstructs, ShowValC->value(), GridWindow::kConstructValueColumn, key, MenC, MenE, MEConstructs->listIndex(), grid_->Elements->Count(),
            [this](int row, int) { return CGetNum(row); }, [this](const QString& choice) { return CCellMenu(choice); }))
        return true;
    // Tab and Shift+Tab go on to the next control as everywhere.
    return RestingListKey(LConstructs, ShowValC->value(), MEConstructs, GridWindow::kConstructLeftColumn, key);
}

bool GridWindow::CClick(int, int) {
    // A row stands for its construct; the menu picks the element.
    return ValueClick(
        LConstructs, GridWindow::kConstructValueColumn, MenC, MenE, MEConstructs->listIndex(), grid_->Elements->Count(),
        [this](int row, int) { return CGetNum(row); }, [this](const QString& choice) { return CCellMenu(choice); });
}

bool GridWindow::CCellMenu(const QString& choice) {
    if (MenC < 0 || MenC >= LConstructs->rowCount())
        return false;
    return StoreValueChoice(LConstructs, MenC, GridWindow::kConstructValueColumn, QStringLiteral("Change Construct Data"), CGetNum(MenC),
                            MenE, choice);
}

} // namespace tv
