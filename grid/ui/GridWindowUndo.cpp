// The grid window's undo stack: each edit is one step that holds what the
// edit changed (GridUndoStep), opened before the edit and closed after it.
// Undo exchanges the grid's parts with the top step's, so that the step then
// holds the grid as it stood and goes onto the redo stack under the same
// caption: an undone step is never lost. Redo walks it back the same way,
// and a new edit empties it. Nothing here walks the whole grid: the changed
// mark follows the tokens of the saved state the steps keep, and the window
// shows what the step tells it changed (ShowApplied): a list whose items
// came, went or moved is filled again, a row whose item changed in place is
// drawn again where it stands, so that undoing one note of a million
// constructs costs what the note costs.

#include <algorithm>
#include <exception>
#include <functional>
#include <typeinfo>
#include <vector>

#include <QPointer>

#include "framework/core/Timer.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/Control.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/Window.h"
#include "grid/Construct.h"
#include "grid/ConstructVector.h"
#include "grid/Element.h"
#include "grid/ElementVector.h"
#include "grid/Grid.h"
#include "grid/cClasses.h"
#include "grid/ui/GridWindow.h"
#include "text/LogStream.h"
#include "util/cText.h"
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
    // The control that had the focus has it again once the step is shown.
    const QPointer<fw::Control> focused = window_ ? window_->focusControl() : nullptr;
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
    const GridUndoStep::Applied applied = top->Apply();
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
    ShowApplied(applied);
    // Filling a page's fields or a list gives them the focus: it goes back.
    if (focused)
        focused->focusTarget()->setFocus();
    else if (window_)
        window_->clearFocusControl();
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

namespace {

// The sorted order a list shows, when the user sorted it.
bool shownSorted(const fw::ListBox& list) {
    const int column = list.model().sortedColumn();
    return column >= 0 && list.model().columnSortDirection(column) != fw::ListBoxModel::SortNone;
}

// The places of a list's items, in order and each once.
std::vector<std::int64_t> placesOf(const GridUndoStep::Applied::List& changed, bool withValues) {
    std::vector<std::int64_t> places = changed.flags;
    for (const auto& [at, item] : changed.exchanged)
        places.push_back(at);
    if (withValues)
        places.insert(places.end(), changed.values.begin(), changed.values.end());
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    return places;
}

// Beyond this many rows to draw again, the whole list is asked to read its
// cells once rather than row by row.
constexpr std::size_t kRowsOneByOne = 256;

} // namespace

void GridWindow::ShowApplied(const GridUndoStep::Applied& applied) {
    // Filling the rows fires their change events: a grid just shown is no
    // more changed than it was.
    const bool changed = Changed;
    const GridUndoStep::Applied::List& elements = applied.elements;
    const GridUndoStep::Applied::List& constructs = applied.constructs;
    // A list whose items came, went or moved is filled again in the grid's
    // order, its sort undone, as an edit of its rows leaves it; the other
    // list's menu of its items follows.
    const auto unsort = [](fw::ListBox& list) {
        for (int c = 0; c < list.columnCount(); ++c)
            list.model().setColumnSortDirection(c, fw::ListBoxModel::SortNone);
    };
    if (elements.moved) {
        unsort(*LElements);
        InitElements();
        if (!constructs.moved)
            SetupConstructsEMenu(-1);
    }
    if (constructs.moved) {
        unsort(*LConstructs);
        InitConstructs();
        if (!elements.moved)
            SetupElementsCMenu(-1);
        InitValueWidths();
    }
    // The labels over the lists name the items in the plural or not.
    if (elements.moved || constructs.moved)
        InitHeaders();
    // Rows of items changed in place, found by the index each keeps: where
    // the list stands in the grid's order at the item's own place, else
    // through one pass over the rows. Their cells are read again, and the
    // selection of an item exchanged or whose flags changed.
    const auto redraw = [](fw::ListBox& list, const GridUndoStep::Applied::List& changed, bool values,
                           const std::function<bool(std::int64_t)>& selected) {
        const std::vector<std::int64_t> places = placesOf(changed, values);
        if (places.empty())
            return;
        const auto indexOf = [&list](int row) {
            const QVariant tag = list.model().rowTag(row);
            return tag.isValid() ? tag.toLongLong() : -1;
        };
        std::vector<std::pair<int, std::int64_t>> rows;
        for (const std::int64_t at : places) {
            if (at >= list.rowCount() || indexOf(int(at)) != at) {
                rows.clear();
                break;
            }
            rows.emplace_back(int(at), at);
        }
        if (rows.empty())
            for (int r = 0; r < list.rowCount(); ++r)
                if (const std::int64_t at = indexOf(r); std::binary_search(places.begin(), places.end(), at))
                    rows.emplace_back(r, at);
        const bool many = rows.size() > kRowsOneByOne;
        if (many)
            list.model().useSource();
        const std::vector<std::int64_t> own = values ? placesOf(changed, false) : places;
        for (const auto& [row, at] : rows) {
            if (!many)
                list.model().useSource(row);
            if (std::binary_search(own.begin(), own.end(), at))
                list.setSelected(row, selected(at));
        }
        if (shownSorted(list))
            list.sort();
    };
    if (!elements.moved && elements.any()) {
        fillingElements_ = true;
        redraw(*LElements, elements, false,
               [this](std::int64_t at) { return grid_->Elements->GetElement(at)->Selected(); });
        fillingElements_ = false;
        // The element menu reads the names when shown.
        if (!elements.exchanged.empty())
            MEConstructs->qt()->update();
    }
    if (!constructs.moved && constructs.any()) {
        // A construct of another kind or scale than the one it replaced
        // changes what the value columns are headed and how wide they are.
        bool kinds = false, widths = false;
        for (const auto& [at, left] : constructs.exchanged) {
            const auto was = left.toRef<tv::Construct>();
            const auto is = grid_->Constructs->GetConstruct(at);
            kinds = kinds || typeid(*was) != typeid(*is) || was->GetTypeStr() != is->GetTypeStr();
            widths = widths || was->GetFieldWidth() != is->GetFieldWidth();
        }
        fillingConstructs_ = true;
        // Values changed by elements that came, went or moved were all read
        // again with the element menu.
        redraw(*LConstructs, constructs, !elements.moved,
               [this](std::int64_t at) { return grid_->Constructs->GetConstruct(at)->Selected(); });
        fillingConstructs_ = false;
        if (kinds)
            LConstructs->setHeading(kConstructValueColumn, grid_->Constructs->GetTypeStr());
        if (widths)
            InitValueWidths();
        // The elements' value column shows the construct chosen above it.
        const std::int64_t chosen = MCElements->listIndex();
        const auto shown = [chosen](const std::vector<std::int64_t>& places) {
            return std::find(places.begin(), places.end(), chosen) != places.end();
        };
        if (kinds || shown(constructs.values) || shown(placesOf(constructs, false)))
            SetupElementsCValues();
        if (!constructs.exchanged.empty())
            MCElements->qt()->update();
    }
    if (applied.data) {
        InitStatus();
        InitFields();
        SetupCTypes();
        // The meta values' symbols are shown in the value cells.
        LElements->model().useSource();
        LConstructs->model().useSource();
    }
    // The classes' counts of members follow the elements and constructs:
    // on their page now, else as the page is shown (TabinClasses), their
    // covers being stale.
    const bool classesShown = CurrentPanelValue == 3 && grid_->Classes && grid_->Classes->Count() > 0;
    if (applied.classes || (classesShown && (elements.any() || constructs.any())))
        InitClassesLB();
    // The list buttons follow the lists.
    SelChk(false);
    Changed = changed;
}

void GridWindow::InitValueWidths() {
    if (!ShowValE->value() && !ShowValC->value())
        return;
    const QString width = getValWidthStr();
    if (ShowValE->value())
        LElements->model().setColumnWidth(kElementValueColumn, width);
    if (ShowValC->value())
        LConstructs->model().setColumnWidth(kConstructValueColumn, width);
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
