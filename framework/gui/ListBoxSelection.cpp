#include "framework/gui/ListBox.h"

// The list's keys and its selection: the rows the keyboard and the mouse
// choose, the row the keyboard stands on, and what a screen reader is told
// of them.

#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QTreeView>

#include "framework/core/Timer.h"
#include "framework/gui/Accessibility.h"
#include "framework/gui/Blocking.h"
#include "framework/gui/Keys.h"

namespace fw {

bool ListBox::listKey(QKeyEvent* e) {
    const QString key = keyText(e);
    if (key.isEmpty())
        return false;
    const int code = key.at(0).unicode();
    const bool enter = code == 13 || code == 3;
    // Alt+Return opens the row as a double click does, also in a list whose
    // own Return edits its cell; plain Return does where the list leaves it.
    const Qt::KeyboardModifiers held = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (enter && held == Qt::AltModifier && openRowByKey())
        return true;
    if (KeyDown(key))
        return true;
    const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    const int rows = model_->rowCount();
    if ((code == 30 || code == 31) && rows > 0) {
        const int now = keyRow();
        const int next = std::clamp(listIndex() < 0 && focusRow_ < 0 ? 0 : now + (code == 31 ? 1 : -1), 0, rows - 1);
        const bool several = model_->multipleSelection();
        if (several && mods == Qt::ControlModifier) {
            // The focus alone moves: the selection stays as it is.
            const KeyMove moving(*this, next);
            tellFocusedCell();
        } else if (several && mods == Qt::ShiftModifier) {
            // The selection runs from where it was last set to the row
            // moved to.
            if (anchorRow_ < 0 || anchorRow_ >= rows)
                anchorRow_ = now;
            const bool was = model_->selected(next);
            {
                const KeyMove moving(*this, next);
                for (int i = 0; i < rows; ++i)
                    model_->setSelected(i, i >= std::min(anchorRow_, next) && i <= std::max(anchorRow_, next));
            }
            tellFocusedCell();
            tellRowSelected(next, was);
        } else {
            const KeyMove moving(*this, next);
            model_->setListIndex(next);
            anchorRow_ = next;
            tellFocusedCell();
        }
        view()->scrollTo(model_->index(next, 0));
        return true;
    }
    // Ctrl+Space adds the focused row to the selection or takes it out.
    if (code == ' ' && mods == Qt::ControlModifier && rows > 0 && model_->multipleSelection()) {
        const int row = keyRow();
        const bool was = model_->selected(row);
        {
            const KeyMove moving(*this, row);
            model_->setSelected(row, !was);
        }
        anchorRow_ = row;
        tellRowSelected(row, was);
        return true;
    }
    if (enter && !held && openRowByKey())
        return true;
    return false;
}

bool ListBox::openRowByKey() {
    // Only on a chosen row, and only in a list that answers a double click.
    if (!DoubleClick.isBound() || listIndex() < 0)
        return false;
    const bool was = openedByKey_;
    openedByKey_ = true;
    DoubleClick();
    openedByKey_ = was;
    return true;
}

int ListBox::keyRow() const {
    if (focusRow_ >= 0 && focusRow_ < model_->rowCount())
        return focusRow_;
    return std::max(model_->listIndex(), 0);
}

ListBox::KeyMove::KeyMove(ListBox& list, int row) : list_(list), was_(list.keyMoving_) {
    list_.keyMoving_ = true;
    list_.focusRow_ = row;
}

ListBox::KeyMove::~KeyMove() {
    list_.keyMoving_ = was_;
    // The mark of the keyboard's row moves with it, the selection or not.
    list_.view()->viewport()->update();
}

void ListBox::selectionChangedElsewhere() {
    // A selection set by the program or a click puts the keyboard on it.
    if (!keyMoving_)
        focusRow_ = -1;
}

void ListBox::tellRowSelected(int row, bool was) {
    if (!view()->hasFocus() || row < 0 || row >= model_->rowCount() || model_->selected(row) == was ||
        model_->columnCount() == 0 || !accessibleClientListens())
        return;
    // The cell the reader stands on, the one that heads the row.
    const int column = rowHeaderColumn_ >= 0 && rowHeaderColumn_ < model_->columnCount() ? rowHeaderColumn_ : 0;
    QAccessible::State selected;
    selected.selected = true;
    notifyAccessibleState(view(), selected, (row + 1) * model_->columnCount() + column);
    // Qt's bridge on this desktop passes no change of a cell's selection
    // on: the words say it, after the move to the row.
    announce(view(), model_->selected(row) ? QStringLiteral("selected") : QStringLiteral("not selected"));
}

// --- mouse -------------------------------------------------------------------------------------------

void ListBox::mousePress(QMouseEvent* e) {
    const QPoint pt = view()->viewport()->mapTo(this, e->position().toPoint());
    const int x = pt.x(), y = pt.y();
    const bool contextual = e->button() == Qt::RightButton
                            || (e->button() == Qt::LeftButton && (e->modifiers() & Qt::MetaModifier));
    contextualPress_ = contextual;
    if (editor_) {
        contextualEnd_ = contextual;
        endEdit();
    }
    view()->setFocus(Qt::MouseFocusReason);
    deselectOthersOnRelease_ = false;
    deselectOnRelease_ = false;
    const std::uint64_t blockingBefore = Blocking::calls();
    if (MouseDown(x, y)) {
        // A menu or dialog the handler ran took the release: nothing is held.
        if (Blocking::calls() != blockingBefore)
            return;
        mouseCaptured_ = true;
        lastDrag_ = pt;
        fw::startTimer(*dragRepeat_);
        return;
    }
    if (e->button() != Qt::LeftButton || contextual)
        return;
    const int r = rowFromXY(x, y), c = columnFromXY(x, y);
    if (r < 0) {
        model_->setListIndex(-1);
        return;
    }
    // The keyboard goes on from the row pressed, whatever the press did to
    // the selection.
    const KeyMove moving(*this, r);
    if (CellClick(r, c, x, y))
        return;
    if (c == 0 && onTriangle(r, x)) {
        model_->setExpanded(r, !model_->expanded(r));
        return;
    }
    const bool wasSelected = model_->selected(r);
    const auto mods = e->modifiers();
    if (model_->multipleSelection() && (mods & Qt::ControlModifier)) {
        // A selected row leaves the selection on release, so that a drag
        // started from it carries it with the others.
        if (wasSelected)
            deselectOnRelease_ = true;
        else
            model_->setSelected(r, true);
        anchorRow_ = r;
    } else if (model_->multipleSelection() && (mods & Qt::ShiftModifier) && anchorRow_ >= 0
               && anchorRow_ < model_->rowCount()) {
        for (int i = 0; i < model_->rowCount(); ++i)
            model_->setSelected(i, i >= std::min(anchorRow_, r) && i <= std::max(anchorRow_, r));
    } else if (wasSelected && model_->selCount() > 1) {
        // Keep the selection for a drag; a plain click narrows it on release.
        deselectOthersOnRelease_ = true;
        anchorRow_ = r;
    } else {
        model_->setListIndex(r);
        anchorRow_ = r;
    }
    if (c >= 0) {
        const int type = model_->effectiveCellType(r, c);
        if (type == ListBoxModel::TypeCheckBox) {
            model_->toggleCellCheck(r, c);
            CellAction(r, c);
        } else if (type == ListBoxModel::TypeEditable && wasSelected && !(mods & (Qt::ShiftModifier | Qt::ControlModifier))) {
            // A click selects what it edits: the row opened is the one
            // selected, not one of several that a drag would have carried.
            if (deselectOthersOnRelease_) {
                deselectOthersOnRelease_ = false;
                model_->setListIndex(r);
            }
            editCell(r, c);
            return;
        }
    }
    pressed_ = true;
    pressRow_ = r;
    pressPos_ = pt;
}

void ListBox::mouseMoveWhilePressed(QMouseEvent* e) {
    const QPoint pt = view()->viewport()->mapTo(this, e->position().toPoint());
    if (mouseCaptured_) {
        lastDrag_ = pt;
        fw::startTimer(*dragRepeat_);   // the next repeat one interval after this move
        MouseDrag(pt.x(), pt.y());
        return;
    }
    if (pressed_ && (pt - pressPos_).manhattanLength() >= QApplication::startDragDistance()) {
        pressed_ = false;
        deselectOthersOnRelease_ = false;
        deselectOnRelease_ = false;
        startDrag();
    }
}

void ListBox::mouseRelease(QMouseEvent* e) {
    const QPoint pt = view()->viewport()->mapTo(this, e->position().toPoint());
    if (mouseCaptured_) {
        mouseCaptured_ = false;
        dragRepeat_->stop();
        MouseUp(pt.x(), pt.y());
        return;
    }
    if (deselectOthersOnRelease_ && pressRow_ >= 0 && pressRow_ < model_->rowCount())
        model_->setListIndex(pressRow_);
    if (deselectOnRelease_ && pressRow_ >= 0 && pressRow_ < model_->rowCount())
        model_->setSelected(pressRow_, false);
    deselectOthersOnRelease_ = false;
    deselectOnRelease_ = false;
    pressed_ = false;
}

} // namespace fw
