// The grid window's deferred cell editing and the cell under the pointer.
// A click or key never opens a list's cell editor from inside its own event:
// it records the cell, and the one-shot LBEditTimer opens it once the list
// box has finished with the event, its text selected so typing replaces it.
//
// Also the menu of values that a press on a value cell of the element or
// construct list opens, and the storing of the value chosen: the two lists
// differ only in which side, element or construct, a row stands for and
// which one their menu picks. A digit typed on a list's selected row stores
// that rating as the menu would have, when the menu offers it; where the
// values are not all single digits, the key begins the value in the row's
// value cell.
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include <QApplication>
#include <QRegularExpression>

#include "framework/core/Text.h"
#include "framework/gui/NumberKeys.h"
#include "framework/core/Timer.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/Keys.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/Window.h"
#include "grid/Construct.h"
#include "grid/ConstructVector.h"
#include "grid/ElementVector.h"
#include "grid/Floats.h"
#include "grid/Grid.h"
#include "grid/Ratings.h"
#include "grid/ui/GridWindow.h"
#include "grid/ui/RatingEdit.h"
#include "text/ui/KClick.h"
#include "util/ui/GeneralUCursors.h"
#include "util/ui/GeneralUListBox.h"
#include "util/ui/GeneralUMenus.h"

namespace tv {

void GridWindow::bindCellEditing() {
    LBEditTimer->setAction([this] { LBEditTimerAction(); });
    for (fw::ListBox* list : {LElements, LConstructs, LClasses}) {
        list->MouseMove.bind([this, list](int x, int y) { SetCursor(list, x, y); });
        list->MouseExit.bind([this, list] { SetCursor(list, -1, -1); });
    }
}

void GridWindow::EndCellEdit(fw::ListBox* list, int row, int column) {
    if (row >= 0 && row < list->rowCount() && column >= 0 && column < list->columnCount())
        list->model().setCellType(row, column, fw::ListBoxModel::TypeDefault);
}

void GridWindow::AddAgainOnReturn(KClick* adder, const QString& key, std::int64_t& added, std::int64_t item) {
    if (!IsReturnKey(key) || added < 0 || item != added)
        return;
    added = -1;
    addAgain_ = adder;
}

void GridWindow::FocusAddAgain() {
    KClick* adder = std::exchange(addAgain_, nullptr);
    if (adder && adder->isVisible() && adder->isEnabled())
        adder->setFocus(Qt::TabFocusReason);
}

void GridWindow::LBEditTimerSet(fw::ListBox* list, int row, int column) {
    TimerLB = list;
    TimerRow = row;
    TimerCol = column;
    TimerText.clear();
    Arm(LBEditTimer);
}

bool GridWindow::EditClickedCell(fw::ListBox* list, int row, int column) {
    // Ctrl+click and Shift+click on a cell change the selection as on the
    // row's number (add or remove the row, extend to it) and open nothing:
    // the list box goes on with the click, so that a selection being built
    // is not replaced by the one row an editor would take.
    if (list->model().multipleSelection() && (fw::Keyboard::commandKey() || fw::Keyboard::shiftKey()))
        return false;
    // A plain click selects what it edits: the row the editor opens on is
    // the one the list highlights and the one Delete and every other
    // command of the list then act on, whatever was selected before (a
    // selection the grid was saved with, say).
    if (row >= 0 && row < list->rowCount())
        list->setListIndex(row);
    LBEditTimerSet(list, row, column);
    return true;
}

void GridWindow::LBEditTimerAction() {
    const QString typed = std::exchange(TimerText, QString());
    // A rebuild since the request (Undo, a delete) may have taken its row away.
    if (!TimerLB || TimerRow < 0 || TimerRow >= TimerLB->rowCount() || TimerCol < 0 ||
        TimerCol >= TimerLB->columnCount())
        return;
    TimerLB->editCell(TimerRow, TimerCol);
    if (fw::ListBoxCellEditor* editor = TimerLB->activeCell()) {
        if (typed.isEmpty()) {
            editor->setSelStart(0);
            editor->setSelLength(10000);
        } else {
            // The keys that began a value replace what the cell held.
            editor->setText(typed);
            editor->setCursorPosition(int(typed.size()));
        }
    }
}

void GridWindow::SetCursor(fw::ListBox* list, int x, int y) {
    const bool outside = x == -1 && y == -1;
    mCursorRow = outside ? -1 : list->rowFromXY(x, y);
    mCursorColumn = outside ? -1 : list->columnFromXY(x, y);
    // The values columns open a menu of values.
    const bool menu = (list == LElements && mCursorColumn == 4) || (list == LConstructs && mCursorColumn == 8);
    GeneralU::CursorSet(list, menu ? 1 : 0);
}

bool GridWindow::ValueClick(fw::ListBox* list, int valueColumn, int& pressedRow, int& picked, int pick,
                            std::int64_t pickCount, const std::function<std::int64_t(int, int)>& constructOf,
                            const std::function<bool(const QString&)>& store) {
    pressedRow = mCursorRow;
    if (mCursorColumn != valueColumn)
        return false;
    if (window_)
        window_->clearFocusControl();
    GeneralU::SelectInListBox(*list, pressedRow);
    list->focusTarget()->setFocus();
    // No menu without a pick in the list's own menu, nor for a press below the last row.
    if (pick < 0 || pick >= pickCount || pressedRow < 0 || pressedRow >= list->rowCount())
        return false;
    const std::int64_t k = constructOf(pressedRow, pick);
    if (k < 0 || k >= grid_->Constructs->Count())
        return false;
    picked = pick;
    // Every cell's menu offers "?" first, so that a rating can be set back
    // to open, and opens with that entry under the pointer: each value
    // stands in the same place whatever the cell holds, and a click aimed
    // at a value from habit gets it. (The menu takes no click within the
    // double-click interval of its opening, so the second click of a
    // double-click on the cell chooses nothing.)
    QStringList values = grid_->GetCValues(k).list();
    fw::Array<QString> open;
    grid_->GetMetaValues(1, open);
    if (values.isEmpty() || values.first() != open[0])
        values.prepend(open[0]);
    return store(GeneralU::PopMenuSimple(values, grid_->MapFromMeta(QStringLiteral("?"))));
}

bool GridWindow::ValueKey(fw::ListBox* list, bool columnShown, int valueColumn, const QString& key, int& pressedRow,
                          int& picked, int pick, std::int64_t pickCount,
                          const std::function<std::int64_t(int, int)>& constructOf,
                          const std::function<bool(const QString&)>& store) {
    // Keys typed after the one that asked for the value cell's editor,
    // before it opened, go into its text in their order.
    if (TimerLB == list && !TimerText.isEmpty() && key.size() == 1 && key[0].isPrint()) {
        TimerText += key;
        return true;
    }
    const bool digit = key.size() == 1 && key[0] >= QLatin1Char('0') && key[0] <= QLatin1Char('9');
    const bool starts = digit || key == QLatin1String("-") || key == QLatin1String(".") || key == QLatin1String(",");
    if (!starts || !columnShown || list->selCount() != 1 || pick < 0 || pick >= pickCount)
        return false;
    const int row = list->listIndex();
    if (row < 0 || row >= list->rowCount())
        return false;
    const std::int64_t k = constructOf(row, pick);
    if (k < 0 || k >= grid_->Constructs->Count())
        return false;
    // Where every value the menu offers is one digit, the digit typed is
    // the value, stored as a choice in the menu would be; a digit the menu
    // does not offer (off the scale) is refused with a beep. An entry is
    // its number as the number fields' reader reads it.
    const fw::Array<QString> entries = grid_->GetCValues(k);
    std::vector<std::pair<double, QString>> offered;
    bool oneDigit = true;
    for (const QString& entry : entries.list())
        if (const std::optional<double> value =
                fw::typedNumber(fw::nthField(entry, QStringLiteral(" "), 1), fw::NumberTakes::Fraction)) {
            offered.emplace_back(*value, entry);
            oneDigit = oneDigit && *value >= 0 && *value <= 9 && *value == std::trunc(*value);
        }
    if (!oneDigit) {
        // A value of more than one digit, a fraction or below 0 is typed
        // whole: the key begins it in the row's value cell, and Return
        // stores what the cell then holds, read as every number field reads.
        LBEditTimerSet(list, row, valueColumn);
        TimerText = key;
        return true;
    }
    if (!digit)
        return false;
    const double typed = key[0].digitValue();
    for (const auto& [value, entry] : offered)
        if (value == typed) {
            pressedRow = row;
            picked = pick;
            store(entry);
            return true;
        }
    QApplication::beep();
    return true;
}

std::optional<QString> GridWindow::TypedRating(fw::ListBox& list, tv::Construct& construct, const QString& text) {
    // A rating of a scale typed as a number is read as every number field
    // reads one: a comma as the point, two marks refused in words beside
    // the list; a meta value or a category's name is stored as typed.
    const QString t = text.trimmed();
    const bool scaled = dynamic_cast<Ratings*>(&construct) || dynamic_cast<Floats*>(&construct);
    static const QRegularExpression number(QStringLiteral(R"(^[-+]?[0-9.,])"));
    // A number past what a double holds is the construct's to refuse, in
    // its own words.
    if (!scaled || !number.match(t).hasMatch() || !std::isfinite(fw::valTyped(t)))
        return t;
    if (!fw::readTypedNumber(list, t, fw::NumberTakes::Fraction))
        return std::nullopt;
    return fw::typedWithPoint(t);
}

void GridWindow::ShowColumn(fw::ListBox& list, fw::CheckBox* box, int column, const QString& widths) {
    const bool focused = box->focusTarget()->hasFocus();
    ExtendsU::setColWidth(list, column, box->value(), widths);
    // The width's change took the focus away to end any edit; a box ticked
    // from the keyboard keeps it, so that the keyboard goes on from there.
    if (focused)
        box->focusTarget()->setFocus(Qt::OtherFocusReason);
}

bool GridWindow::RestingListKey(fw::ListBox* list, bool columnShown, fw::PopupMenu* menu, int firstColumn,
                                const QString& key) {
    if (key.size() != 1)
        return false;
    const char16_t code = key[0].unicode();
    const int row = list->listIndex();
    if ((code == 13 || code == 3) && list->selCount() == 1 && row >= 0 && row < list->rowCount()) {
        LBEditTimerSet(list, row, firstColumn);
        return true;
    }
    if ((code == 28 || code == 29) && columnShown && menu->listCount() > 0) {
        const int now = menu->listIndex();
        menu->setListIndex(std::clamp(now < 0 ? 0 : now + (code == 29 ? 1 : -1), 0, menu->listCount() - 1));
        return true;
    }
    return false;
}

QString GridWindow::SpokenRating(std::int64_t element, std::int64_t construct) const {
    if (element < 0 || element >= grid_->Elements->Count() || construct < 0 || construct >= grid_->Constructs->Count())
        return {};
    const auto e = grid_->Elements->GetElement(element);
    const auto c = grid_->Constructs->GetConstruct(construct);
    return QStringLiteral("%1, %2: %3")
        .arg(e->name, c->GetIdentifierStr(QStringLiteral(" \u2013 ")), c->GetValStr(element, true));
}

bool GridWindow::StoreValueChoice(fw::ListBox* list, int row, int valueColumn, const QString& caption,
                                  std::int64_t k, std::int64_t e, const QString& choice) {
    if (choice.isEmpty() || row < 0 || row >= list->rowCount() || k < 0 || k >= grid_->Constructs->Count() || e < 0 ||
        e >= grid_->Elements->Count())
        return false;
    const auto construct = grid_->Constructs->GetConstruct(k);
    const bool changed = RecordEdit(caption, [&] { return setRatingText(*construct, e, choice); });
    list->setCell(row, valueColumn, construct->GetValStr(e, true));
    // A screen reader hears the rating it typed or chose, changed or not.
    list->tellCellChanged(row, valueColumn);
    if (!changed)
        return false;
    LBSortTimerSet(list, valueColumn);
    return true;
}

} // namespace tv
