// The grid window's deferred cell editing and the cell under the pointer.
// A click or key never opens a list's cell editor from inside its own event:
// it records the cell, and the one-shot LBEditTimer opens it once the list
// box has finished with the event, its text selected so typing replaces it.
#include "framework/core/Timer.h"
#include "framework/gui/ListBox.h"
#include "grid/ui/GridWindow.h"
#include "util/ui/GeneralUCursors.h"

namespace tv {

void GridWindow::bindCellEditing() {
    LBEditTimer->setAction([this] { LBEditTimerAction(); });
    for (fw::ListBox* list : {LElements, LConstructs, LClasses}) {
        list->MouseMove.bind([this, list](int x, int y) { SetCursor(list, x, y); });
        list->MouseExit.bind([this, list] { SetCursor(list, -1, -1); });
    }
}

void GridWindow::LBEditTimerSet(fw::ListBox* list, int row, int column) {
    TimerLB = list;
    TimerRow = row;
    TimerCol = column;
    Arm(LBEditTimer);
}

void GridWindow::LBEditTimerAction() {
    // A rebuild since the request (Undo, a delete) may have taken its row away.
    if (!TimerLB || TimerRow < 0 || TimerRow >= TimerLB->rowCount() || TimerCol < 0 ||
        TimerCol >= TimerLB->columnCount())
        return;
    TimerLB->editCell(TimerRow, TimerCol);
    if (fw::ListBoxCellEditor* editor = TimerLB->activeCell()) {
        editor->setSelStart(0);
        editor->setSelLength(10000);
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

} // namespace tv
