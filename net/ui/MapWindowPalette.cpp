// The net window's node editor: the node-type palette, the label and note
// editors and their keys, confirming them into the open node or a new one,
// and the stops of Tab through the window.
#include <QApplication>

#include "framework/gui/Keys.h"
#include "framework/gui/PopupMenu.h"
#include "net/Map.h"
#include "net/Node.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapWindow.h"
#include "net/ui/NodeTypeCanvas.h"
#include "text/ui/EditPane.h"
#include "util/GeneralUConstants.h"
#include "util/ui/GeneralUMenus.h"

namespace tv {

void MapWindow::InitNodeTypes(Map& net) {
    NodeTypes()->SetupNodes(net, contentWidth());
    NodeTypes()->refresh();
}

void MapWindow::UpdateStyleInfo() {
    const QString type = NodeTypes()->GetType();
    fw::PopupMenu* marks = MarksMenu();
    const QString mark = marks->listIndex() >= 0 ? marks->list(marks->listIndex()) : QString();
    Map& net = *itsMapCanvas().itsMap;
    InitNodeTypes(net);
    InitLinkTypes(net);
    InitMarkTypes(net, -1);
    NodeTypes()->SetType(type);   // the first type when that name is gone
    if (!mark.isEmpty())
        ExtendsU::SetMenuByName(*marks, mark, marks->listIndex());
    PositionAll();
    SplitAdjust();
    AdjustScrollBars();
}

void MapWindow::StyleSetup(std::int64_t index) { NodeTypes()->SetIndex(index); }

void MapWindow::NodeTypes_Clicked(std::int64_t index, bool isDouble) { NodeTypeClicked(index, isDouble); }

void MapWindow::NodeTypeClicked(std::int64_t, bool isDouble) {
    if (isDouble)
        NodeCreate();
}

void MapWindow::NodeCreate() {
    itsMapCanvas().EditOpenNode(NodeTypes()->GetIndex(), GetMark(), LabelField()->text(), NoteField()->text());
    LabelField()->SetSelected();
    // Confirmed: what the editors hold now is in the net.
    LabelField()->XChanged = NoteField()->XChanged = false;
}

bool MapWindow::EditorsTyped() const { return LabelField()->XChanged || NoteField()->XChanged; }

void MapWindow::withEditsSeen(const std::function<void()>& use) {
    if (!EditorsTyped()) {
        use();
        return;
    }
    itsMapCanvas().WithOpenNodeSeen(NodeTypes()->GetIndex(), GetMark(), LabelField()->text(), NoteField()->text(),
                                    use);
}

void MapWindow::takeInEdits() {
    fw::Window::takeInEdits();
    if (EditorsTyped())
        NodeCreate();
}

bool MapWindow::DoKey(const QString& key) {
    if (key == GeneralU::gRETURN) {
        if (fw::Keyboard::shiftKey())
            return false;   // a line break in the editor
        NodeCreate();
        return true;
    }
    if (key == QStringLiteral("\t")) {
        MoveKeyStop(!fw::Keyboard::shiftKey());
        return true;
    }
    // Escape ends the edit in the editors only: on the canvas it ends a
    // link being chosen, and words typed wait for the user's return.
    if (key == QString(QChar(27))
        && (LabelField()->focusTarget()->hasFocus() || NoteField()->focusTarget()->hasFocus())) {
        EndEdit();
        return true;
    }
    return false;
}

QList<QWidget*> MapWindow::KeyStops() {
    // The window's keyboard order, as every window reads.
    QList<QWidget*> stops;
    for (fw::Control* c : keyboardOrder())
        if (c->isVisibleTo(this) && c->isEnabled() && (c->focusTarget()->focusPolicy() & Qt::TabFocus))
            stops.append(c->focusTarget());
    return stops;
}

void MapWindow::MoveKeyStop(bool forward) {
    QWidget* focus = QApplication::focusWidget();
    if (focus == &itsMapCanvas())
        SplitPosition(3, true);
    const QList<QWidget*> stops = KeyStops();
    const int n = int(stops.size());
    if (n == 0)
        return;
    int at = -1;
    for (int i = 0; i < n && focus; ++i)
        if (stops[i] == focus || stops[i]->isAncestorOf(focus))
            at = i;
    const int next = at < 0 ? (forward ? 0 : n - 1) : (at + (forward ? 1 : n - 1)) % n;
    // An editor shows its words selected, as a field Tab leads to does.
    for (EditPane* editor : {LabelField(), NoteField()})
        if (stops[next] == editor->focusTarget()) {
            editor->SetSelected();
            return;
        }
    stops[next]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

bool MapWindow::focusNextPrevChild(bool next) {
    // Before the controls are made Qt's own order serves.
    if (!itsMapCanvas_ || !labelField_ || !noteField_)
        return fw::Window::focusNextPrevChild(next);
    fw::dispatch([this, next] { MoveKeyStop(next); });
    return true;
}

void MapWindow::EndEdit() {
    MapCanvas& canvas = itsMapCanvas();
    canvas.KeyLinkCancel();
    LabelField()->setText(QString());
    NoteField()->setText(QString());
    LabelField()->XChanged = NoteField()->XChanged = false;
    if (const fw::Ref<Node> open = canvas.opennode()) {
        open->SetSelect(1, true);
        canvas.setOpennode(nullptr);
        canvas.RepaintRect(nullptr);
    }
    canvas.takeFocus();
}

bool MapWindow::Event_KeyDown(const QString& key) {
    if (DoKey(key))
        return true;
    // A character that reached the window itself (the canvas types none)
    // begins a label: the label field unfolds, takes it and the keys after it.
    const bool typed = key.size() == 1 && key.at(0).isPrint() && !fw::Keyboard::controlKey()
                    && !fw::Keyboard::commandKey() && !fw::Keyboard::optionKey();
    if (!typed || LabelField()->focusTarget()->hasFocus())
        return false;
    // Typed on the canvas, it starts a new node as Insert does.
    if (itsMapCanvas().hasFocus())
        itsMapCanvas().BeginNewNode();
    SplitPosition(1, true);
    LabelField()->SetSelected(key);
    LabelField()->setSelStart(int(key.size()));
    LabelField()->setSelLength(0);
    LabelField()->XChanged = true;   // typed, however the text was put there
    return true;
}

void MapWindow::TakeFirstKeys() {
    if (LabelField()->isVisibleTo(this))
        LabelField()->SetSelected();
    else
        itsMapCanvas().takeFocus();
}

bool MapWindow::LabelField_KeyDown(const QString& key) { return DoKey(key); }

bool MapWindow::NoteField_KeyDown(const QString& key) { return DoKey(key); }

void MapWindow::LabelField_GotFocus() { LabelHasFocus = true; }

void MapWindow::LabelField_LostFocus() { LabelHasFocus = false; }

} // namespace tv
