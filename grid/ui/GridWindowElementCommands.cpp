// The element page's commands: adding an element (the Add button, or Tab
// past the last row), deleting the selected elements (the Delete button or
// key), the element limit that hides Add, the element dialog that a double
// click opens and what it hands back, and the two analysis boxes.
//
// Rows are found by the element number in column 0, never by position, so
// every command works on a sorted list as on one in stored order.
#include <vector>

#include <QTimer>

#include "framework/core/Array.h"
#include "framework/core/Text.h"
#include "framework/core/Timer.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/Window.h"
#include "grid/Element.h"
#include "grid/ElementVector.h"
#include "grid/Grid.h"
#include "grid/ui/ElementDlg.h"
#include "grid/ui/GridWindow.h"
#include "text/ui/KClick.h"
#include "util/GeneralUConstants.h"
#include "util/StringU.h"
#include "util/VersionU.h"

namespace tv {

namespace {

// The name a new element holds until one is typed.
const QString kEnterName = QStringLiteral("Enter name");
// The analysis bits of "Analysis" that the two lists' boxes own.
constexpr std::int64_t kSelE = 1, kSelC = 2, kWtE = 4, kWtC = 8;

} // namespace

void GridWindow::bindElementCommands() {
    EAdder->Clicked.bind([this] { EAddUndo(); });
    EDelete->Clicked.bind([this] { EDeleteSelected(); });
    LElements->DoubleClick.bind([this] {
        // From the keys, the chosen row stands where the pointer would.
        if (LElements->openedByKey())
            mCursorRow = LElements->keyRow();
        EDoubleClick();
    });
    // The constructs page's pair writes the same value.
    for (fw::CheckBox* box : {SelE, WtE, SelC, WtC})
        box->Action.bind([this] { SetAnalysisFlags(); });
}

void GridWindow::SetButtonCaption(KClick* button, const QString& caption) {
    button->Set(caption, fw::Color::fromValue(VersionU::gForeCol), fw::Color::fromValue(VersionU::gBackCol), 1, 12,
                QStringLiteral("system"), 1, 0, 1);
    button->refresh();
}

void GridWindow::EAddUndo() {
    // The button is hidden at the limit; nothing else adds past it.
    if (!grid_->AddEOK())
        return;
    RecordEdit(QStringLiteral("Add Element"), [this] {
        EAddFull(QString(), QString(), true);
        return true;
    });
    addedStep_ = UndoData.isEmpty() ? fw::Ref<GridUndoStep>() : UndoData.last();
    addedElement_ = grid_->Elements->Count() - 1;
}

bool GridWindow::EWithdrawUnnamed(int row, int column, const QString& key) {
    const fw::ListBoxCellEditor* editor = LElements->activeCell();
    if (!IsReturnKey(key) || column != GridWindow::kElementNameColumn || !editor || !addedStep_ || UndoData.isEmpty() ||
        UndoData.last() != addedStep_ || EGetNum(row) != addedElement_ ||
        !fw::sameExact(editor->text().trimmed(), kEnterName))
        return false;
    const fw::Ref<GridUndoStep> step = addedStep_;
    // After the list has ended the edit: Undo rebuilds the list.
    QTimer::singleShot(0, window_.data(), [this, step] {
        if (UndoData.isEmpty() || UndoData.last() != step || !Undo())
            return;
        if (!RedoData.isEmpty())
            RedoData.removeLast();
        Arm(EnableMenuItemsTimer);
    });
    return true;
}

void GridWindow::EAddFull(const QString& name, const QString& note, bool edit) {
    EAdded(EAppend(name, note), edit);
}

std::int64_t GridWindow::EAppend(const QString& name, const QString& note) {
    if (name.isEmpty())
        grid_->AddElement(kEnterName, QString(), 1, QStringLiteral("?"));
    else
        grid_->AddElement(name, note, 1, QStringLiteral("?"));
    const std::int64_t index = grid_->Elements->Count() - 1;
    LElements->addRow();
    EInitRow(LElements->rowCount() - 1, index);
    return index;
}

void GridWindow::EAdded(std::int64_t index, bool edit) {
    SetupConstructsEMenu(index);
    SetupElementsCValues();
    ECheckLimit();
    if (!edit)
        return;
    // Filling the values sorts again a list sorted by them: the new row is
    // looked for by its number.
    for (int r = LElements->rowCount() - 1; r >= 0; --r)
        if (EGetNum(r) == index) {
            LBEditTimerSet(LElements, r, GridWindow::kElementNameColumn);
            return;
        }
}

void GridWindow::ECheckLimit() { EAdder->setVisible(grid_->AddEOK()); }

void GridWindow::EDeleteSelected() {
    if (window_)
        window_->clearFocusControl();
    // Each element once, however the rows read: the grid removes an index
    // given twice twice.
    fw::Array<std::int64_t> indexes;
    const std::int64_t ne = grid_->Elements->Count();
    std::vector<bool> taken(size_t(ne), false);
    for (int r = LElements->rowCount() - 1; r >= 0; --r) {
        const std::int64_t e = EGetNum(r);
        if (LElements->selected(r) && e >= 0 && e < ne && !taken[size_t(e)]) {
            taken[size_t(e)] = true;
            indexes.append(e);
        }
    }
    // Nothing selected deletes nothing and records nothing.
    const bool changed = RecordEdit(QStringLiteral("Delete Element"), [&] {
        if (indexes.count() == 0)
            return false;
        grid_->RemoveElements(indexes);
        return true;
    });
    // The lists, numbered anew, and the Add button follow the grid.
    if (changed)
        Init();
}

bool GridWindow::IsDeleteKey(const QString& key) {
    return key == GeneralU::gDelete || key == QString(QChar(127));
}

bool GridWindow::IsReturnKey(const QString& key) { return key == QString(QChar(13)) || key == QString(QChar(3)); }

void GridWindow::EDoubleClick() {
    // Only over a row: a double click below the rows opens nothing.
    const int row = mCursorRow;
    if (row < 0 || row >= LElements->rowCount())
        return;
    const std::int64_t e = EGetNum(row);
    if (e < 0 || e >= grid_->Elements->Count())
        return;
    MenE = row;
    const auto element = grid_->Elements->GetElement(e);
    // Shown from its making; it closes, and deletes, itself.
    new ElementDlg(sharedAs<GridWindow>(), element->name, element->note);
}

void GridWindow::EDialogBack(const QString& note) {
    if (MenE < 0 || MenE >= LElements->rowCount())
        return;
    const std::int64_t g = EGetNum(MenE);
    if (g < 0 || g >= grid_->Elements->Count())
        return;
    const QString t = StringU::CleanGridStr(note);
    const auto element = grid_->Elements->GetElement(g);
    // Exact: a change of letter case is a change; the same note is none.
    RecordEdit(QStringLiteral("Change Element Data"), [&] {
        if (fw::sameExact(t, element->note))
            return false;
        element->note = t;
        return true;
    });
    LElements->model().useSource(MenE);
}

void GridWindow::SetAnalysisFlags() {
    const QString key = QStringLiteral("Analysis");
    std::int64_t flags = grid_->Data(key).toInt64() & ~(kSelE | kSelC | kWtE | kWtC);
    const std::pair<fw::CheckBox*, std::int64_t> boxes[] = {{SelE, kSelE}, {SelC, kSelC}, {WtE, kWtE}, {WtC, kWtC}};
    for (const auto& [box, bit] : boxes)
        if (box->value())
            flags |= bit;
    grid_->setData(key, flags);
    Changed = true;
}

} // namespace tv
