// The grid window's undo stack: before each edit the whole grid is kept as
// its native text under the edit's caption; Undo reads the top text into a
// new grid and, only when that read succeeds, puts its contents in place of
// the window's grid. The grid as it stood before the Undo goes onto the redo
// stack under the same caption, so that an undone step is never lost; Redo
// walks it back the same way, and a new edit empties it.

#include <exception>

#include "framework/core/Timer.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/Window.h"
#include "grid/Grid.h"
#include "grid/ui/GridWindow.h"
#include "text/LogStream.h"
#include "text/cText.h"
#include "text/cUndo.h"
#include "util/GeneralUAlerts.h"
#include "util/StringU.h"
#include "util/VersionU.h"

namespace tv {

void GridWindow::UndoSave(const QString& caption) {
    const QString text = grid_->Encode(QStringLiteral("TavroGrid"));
    // An unmarked window shows the grid as it was opened or last saved.
    if (!Changed)
        savedText_ = text;
    UndoData.append(fw::Ref<cUndo>::make(text, caption));
    VersionU::LimitUndo(UndoData);
    RedoData.clear();
    SetDirty(true);
    Arm(EnableMenuItemsTimer);
    Arm(DisplaysTimer);
}

bool GridWindow::Undo() { return StepBack(UndoData, RedoData, QStringLiteral("Undo")); }

bool GridWindow::Redo() { return StepBack(RedoData, UndoData, QStringLiteral("Redo")); }

bool GridWindow::StepBack(QList<fw::Ref<cUndo>>& from, QList<fw::Ref<cUndo>>& to, const QString& verb) {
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
    const fw::Ref<cUndo> top = from.last();
    const auto now = fw::Ref<cUndo>::make(grid_->Encode(QStringLiteral("TavroGrid")), top->name);
    QString reason;
    if (!replaceGrid(top->GetData(), &reason)) {
        GeneralU::ShowAlert(QStringLiteral("\"%1 %2\" failed").arg(verb, top->name),
                            QStringLiteral("The grid as it was before could not be read back. %1 The grid and its "
                                           "undo steps are as they were.")
                                .arg(reason),
                            window_.data());
        return true;
    }
    from.removeLast();
    to.append(now);
    VersionU::LimitUndo(to);
    // A step done again counts as a change, as the edit did. Either way the
    // window is marked exactly when the grid now differs from what was
    // opened or saved: undoing every step since, or redoing the steps a save
    // kept, leaves it unmarked; undoing past a save marks it.
    SetDirty(&to == &UndoData);
    setXChanged(!savedText_ || *savedText_ != grid_->Encode(QStringLiteral("TavroGrid")));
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
}

bool GridWindow::RecordEdit(const QString& caption, const std::function<bool()>& change) {
    const bool wasChanged = Changed;
    const std::int64_t state = currState;
    const QList<fw::Ref<cUndo>> redo = RedoData;
    UndoSave(caption);
    if (change())
        return true;
    UndoPop();
    RedoData = redo;
    Changed = wasChanged;
    currState = state;
    return false;
}

void GridWindow::KeyedEdit(const QString& caption, const std::function<void()>& change) {
    std::exception_ptr failure;
    RecordEdit(caption, [&] {
        try {
            change();
            return true;
        } catch (...) {
            failure = std::current_exception();
        }
        // A change that failed before it changed anything leaves no step. The
        // step keeps its text as a text source does (CR line ends): the grid's
        // text now is compared in the same form.
        return cText(grid_->Encode(QStringLiteral("TavroGrid"))).GetData() != UndoData.last()->GetData();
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
