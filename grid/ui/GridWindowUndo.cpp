// The grid window's undo stack: each edit is one step that holds what the
// edit changed (GridUndoStep), opened before the edit and closed after it.
// Undo exchanges the grid's parts with the top step's, so that the step then
// holds the grid as it stood and goes onto the redo stack under the same
// caption: an undone step is never lost. Redo walks it back the same way,
// and a new edit empties it. Nothing here walks the whole grid: the changed
// mark follows the tokens of the saved state the steps keep.

#include <exception>

#include "framework/core/Timer.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/Window.h"
#include "grid/Grid.h"
#include "grid/ui/GridWindow.h"
#include "text/LogStream.h"
#include "text/cText.h"
#include "util/GeneralUAlerts.h"
#include "util/StringU.h"
#include "util/VersionU.h"

namespace tv {

void GridWindow::CloseStep() {
    if (!UndoData.isEmpty() && UndoData.last()->IsOpen()) {
        UndoData.last()->Close();
        // What changes from now without a step of its own is undone with it.
        UndoData.last()->StartTail();
    }
}

void GridWindow::UndoSave(const QString& caption) {
    // A step asked for within an edit is part of the edit's step.
    if (recording_ > 0)
        return;
    CloseStep();
    if (!UndoData.isEmpty())
        UndoData.last()->EndTail();
    auto step = fw::Ref<GridUndoStep>::make(grid_, caption);
    // An unmarked window shows the grid as it was opened or last saved.
    step->savedState = Changed ? 0 : savedToken_;
    step->Open();
    UndoData.append(step);
    VersionU::LimitUndo(UndoData);
    RedoData.clear();
    SetDirty(true);
    Arm(CloseStepTimer);
    Arm(EnableMenuItemsTimer);
    Arm(DisplaysTimer);
}

bool GridWindow::Undo() { return StepBack(UndoData, RedoData, QStringLiteral("Undo")); }

bool GridWindow::Redo() { return StepBack(RedoData, UndoData, QStringLiteral("Redo")); }

bool GridWindow::StepBack(QList<fw::Ref<GridUndoStep>>& from, QList<fw::Ref<GridUndoStep>>& to,
                          const QString& verb) {
    if (from.isEmpty())
        return false;
    // Ends an edit in progress; list cells that close now store nothing.
    const bool wasClosed = closed;
    closed = true;
    if (window_)
        window_->clearFocusControl();
    closed = wasClosed;
    if (from.isEmpty())
        return false;
    CloseStep();
    if (!UndoData.isEmpty())
        UndoData.last()->EndTail();
    const fw::Ref<GridUndoStep> top = from.last();
    // The grid's own limits hold for what a step would put back, as for any
    // grid it reads.
    QString reason;
    if (top->ElementsAfterApply() > grid_->mLimitE)
        reason = QStringLiteral("It would have more elements than the grid may hold (%1).").arg(grid_->mLimitE);
    else if (top->ConstructsAfterApply() > grid_->mLimitC)
        reason = QStringLiteral("It would have more constructs than the grid may hold (%1).").arg(grid_->mLimitC);
    if (!reason.isEmpty()) {
        GeneralU::ShowAlert(QStringLiteral("\"%1 %2\" failed").arg(verb, top->name),
                            QStringLiteral("The grid as it was before could not be put back. %1 The grid and its "
                                           "undo steps are as they were.")
                                .arg(reason),
                            window_.data());
        if (!UndoData.isEmpty())
            UndoData.last()->StartTail();
        return true;
    }
    const std::int64_t now = Changed ? 0 : savedToken_;
    top->Apply();
    const bool asSaved = top->savedState != 0 && top->savedState == savedToken_;
    // The step now holds the grid as it stood, saved or not.
    top->savedState = now;
    from.removeLast();
    to.append(top);
    VersionU::LimitUndo(to);
    if (!UndoData.isEmpty())
        UndoData.last()->StartTail();
    // A step done again counts as a change, as the edit did. Either way the
    // window is marked exactly when the grid now differs from what was
    // opened or saved: undoing every step since, or redoing the steps a save
    // kept, leaves it unmarked; undoing past a save marks it.
    SetDirty(&to == &UndoData);
    setXChanged(!asSaved);
    Arm(EnableMenuItemsTimer);
    Arm(DisplaysTimer);
    Init();
    return true;
}

bool GridWindow::replaceGrid(const QString& text, QString* reason) {
    // Read with the window grid's own limits: a grid it may not hold is
    // refused like any other text that cannot be read.
    auto read = Grid::New();
    read->SetLimitE(grid_->mLimitE);
    read->SetLimitC(grid_->mLimitC);
    if (read->Decode(fw::Ref<cText>::make(text)) != 0) {
        if (reason)
            *reason = read->mDecodeReason;
        return false;
    }
    grid_->takeContents(*read);
    return true;
}

void GridWindow::UndoPop() {
    if (!UndoData.isEmpty())
        UndoData.removeLast();
    if (!UndoData.isEmpty())
        UndoData.last()->StartTail();
}

bool GridWindow::RecordEdit(const QString& caption, const std::function<bool()>& change) {
    // An edit made within another is part of its step.
    if (recording_ > 0)
        return change();
    const bool wasChanged = Changed;
    const std::int64_t state = currState;
    const QList<fw::Ref<GridUndoStep>> redo = RedoData;
    UndoSave(caption);
    const fw::Ref<GridUndoStep> step = UndoData.last();
    bool kept = false;
    ++recording_;
    try {
        kept = change();
    } catch (...) {
        --recording_;
        step->Close();
        step->StartTail();
        throw;
    }
    --recording_;
    step->Close();
    if (kept) {
        // What changes from now without a step of its own is undone with it.
        step->StartTail();
        return true;
    }
    UndoPop();
    RedoData = redo;
    Changed = wasChanged;
    currState = state;
    return false;
}

void GridWindow::KeyedEdit(const QString& caption, const std::function<void()>& change) {
    if (recording_ > 0) {
        change();
        return;
    }
    std::exception_ptr failure;
    RecordEdit(caption, [&] {
        try {
            change();
            return true;
        } catch (...) {
            failure = std::current_exception();
        }
        // A change that failed before it changed anything leaves no step.
        return UndoData.last()->Close();
    });
    if (failure)
        std::rethrow_exception(failure);
}

void GridWindow::SetDirty(bool flag) {
    if (flag)
        SetDirty();
}

void GridWindow::Init() {
    // Filling the fields and lists fires their change events: a grid just
    // filled in is no more changed than it was.
    const bool changed = Changed;
    InitTabPanes();
    InitStatus();
    InitElements();
    InitConstructs();
    InitClassesLB();
    InitFields();
    // The list buttons follow the rebuilt lists.
    SelChk(false);
    Changed = changed;
}

void GridWindow::DumpUndo() {
    LogStream& log = GeneralU::Log();
    log.Writeln(QStringLiteral("Undo Stack Top Down -- Currstate=") + QString::number(currState));
    qsizetype place = 1;
    for (qsizetype i = UndoData.size() - 1; i >= 0; --i, ++place)
        log.Writeln(StringU::NStr(double(place), QStringLiteral("####"), QStringLiteral(" ")) + QStringLiteral(": ") +
                    UndoData[i]->name);
    log.Flushln(true);
}

void GridWindow::EnableUndoItem() {
    fw::MenuItem* undo = fw::MenuBar::model().find(QStringLiteral("EditUndo"));
    if (!undo)
        return;
    // The tag tells that the grid window listed the step the item names.
    if (UndoData.isEmpty()) {
        undo->setText(QStringLiteral("Undo"));
        undo->setTag(QString());
        undo->setEnabled(false);
    } else {
        undo->setText(QStringLiteral("Undo ") + UndoData.last()->name);
        undo->setTag(QStringLiteral("Tavrola"));
        undo->setEnabled(true);
    }
    if (fw::MenuItem* redo = fw::MenuBar::model().find(QStringLiteral("EditRedo"))) {
        redo->setText(RedoData.isEmpty() ? QStringLiteral("Redo") : QStringLiteral("Redo ") + RedoData.last()->name);
        redo->setEnabled(!RedoData.isEmpty());
    }
}

} // namespace tv
