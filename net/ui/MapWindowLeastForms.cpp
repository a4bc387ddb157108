// Least forms of the net window's geometry, palette, link types, marks,
// menus, saving and printing, and of the canvas's arranging, sizing,
// locations and styles commands: enough for the window to open, show its
// net and take new nodes. Each is replaced by its full form in the file of
// its topic.
#include <QCursor>
#include <QGuiApplication>

#include "framework/core/Timer.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/Rectangle.h"
#include "framework/gui/ScrollBar.h"
#include "net/Map.h"
#include "net/Node.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapWindow.h"
#include "net/ui/NodeTypeCanvas.h"
#include "text/ui/EditPane.h"
#include "util/ExtendsU.h"
#include "util/ui/GeneralUPlacement.h"

namespace tv {

// --- the window -----------------------------------------------------------------------------

void MapWindow::Event_Resized() { WindowResized(); }
void MapWindow::Event_Resizing() { WindowResized(); }
void MapWindow::Event_Activate() {}
void MapWindow::Event_Deactivate() { itsMapCanvas().CheckDialogHide(); }
bool MapWindow::Event_KeyDown(const QString&) { return false; }
bool MapWindow::Event_CancelClose(bool) { return false; }

void MapWindow::Event_EnableMenuItems() {
    if (fw::MenuItem* undo = fw::MenuBar::model().find(QStringLiteral("EditUndo"))) {
        const QString name = itsMapCanvas().UndoName();
        undo->setText(name.isEmpty() ? QStringLiteral("Undo") : QStringLiteral("Undo ") + name);
        undo->setEnabled(!itsMapCanvas().UndoData.isEmpty());
    }
}

bool MapWindow::NoteField_KeyDown(const QString& key) { return DoKey(key); }
void MapWindow::NodeTypes_Clicked(std::int64_t index, bool isDouble) { NodeTypeClicked(index, isDouble); }
void MapWindow::ScrollBarY_ValueChanged() {}
void MapWindow::WDown_MouseDrag(int, int) {}
bool MapWindow::WDown_MouseDown(int, int) { return false; }
bool MapWindow::WEDit_KeyDown(const QString&) { return false; }
void MapWindow::WUp_MouseDrag(int, int) {}
bool MapWindow::WUp_MouseDown(int, int) { return false; }
void MapWindow::ScrollBarX_ValueChanged() {}
void MapWindow::Splitter_MouseUp(int, int) {}
void MapWindow::Splitter_MouseDrag(int, int) {}
void MapWindow::Splitter_Open() { Splitter()->setFillColor(Qt::black); }
bool MapWindow::Splitter_MouseDown(int, int y) {
    posy = y;
    return true;
}
void MapWindow::LinkLabChk_Action() {}
void MapWindow::LabelField_LostFocus() { LabelHasFocus = false; }
void MapWindow::LabelField_GotFocus() { LabelHasFocus = true; }
bool MapWindow::LabelField_KeyDown(const QString& key) { return DoKey(key); }
void MapWindow::MarkChk_Action(int index) {
    if (!nomarkchange)
        MarkChkChanged(index);
}
bool MapWindow::LinkBut_MouseDown(int, int, int) { return false; }
void MapWindow::TimerRefresh_Action() { itsMapCanvas().refresh(); }

void MapWindow::AddMenuHandlers() {
    addMenuHandler(QStringLiteral("FileSave"), &MapWindow::_FileSave_Action);
    addMenuHandler(QStringLiteral("FileSaveAs"), &MapWindow::_FileSaveAs_Action);
    addMenuHandler(QStringLiteral("EditUndo"), &MapWindow::_EditUndo_Action);
    addMenuHandler(QStringLiteral("EditPaste"), &MapWindow::_EditPaste_Action);
}

bool MapWindow::_FileSave_Action() {
    QString name = title();
    itsMapCanvas().itsMap->Save(&name);
    setTitle(name);
    return true;
}

bool MapWindow::_FileSaveAs_Action() {
    QString name = title();
    itsMapCanvas().itsMap->SaveAs(&name, false);
    setTitle(name);
    return true;
}

bool MapWindow::_FilePrint_Action() { return false; }

bool MapWindow::_EditUndo_Action() {
    itsMapCanvas().Undo();
    return true;
}

bool MapWindow::_FilePrintFit_Action() { return false; }

bool MapWindow::_EditPaste_Action() {
    itsMapCanvas().DoPaste();
    return true;
}

bool MapWindow::_FilePrintSel_Action() { return false; }
bool MapWindow::_FilePrintFitSel_Action() { return false; }
bool MapWindow::_TextStyle_Action() { return false; }
bool MapWindow::_TextEditStyle_Action() { return false; }

void MapWindow::AdjustScrollBars() {}

void MapWindow::WindowSize(int minWidth, int minHeight) { ExtendsU::PlaceWindow(this, minWidth, minHeight, true); }

void MapWindow::SplitMove(int, bool) {}
void MapWindow::SplitAdjust() {}

void MapWindow::SplitPosition(int level, bool onlyOpen) {
    if (onlyOpen && SplitPositionGet() >= level)
        return;
    if (level < 0 || level > 5)
        return;
    // The panel's parts from the top down to the level; the canvas below them.
    LabelRect()->setVisible(level >= 1);
    NodeTypes()->setVisible(level >= 2);
    LinkRect()->setVisible(level >= 3);
    MarkRect()->setVisible(level >= 4);
    NoteField()->setVisible(level >= 5);
    static constexpr int kSplits[] = {0, 42, 65, 88, 111, 151};
    MapCanvas& canvas = itsMapCanvas();
    const int bottom = canvas.top() + canvas.height();
    canvas.setBounds(canvas.left(), kSplits[level], canvas.width(), bottom - kSplits[level]);
}

int MapWindow::SplitPositionGet() {
    if (NoteField()->isVisible())
        return 5;
    if (MarkRect()->isVisible())
        return 4;
    if (LinkRect()->isVisible())
        return 3;
    if (NodeTypes()->isVisible())
        return 2;
    if (LabelRect()->isVisible())
        return 1;
    return 0;
}

void MapWindow::SetBackColor(std::uint32_t colour) {
    const QColor c = QColor::fromRgb(QRgb(0xFF000000u | (colour & 0xFFFFFFu)));
    setBackColor(c);
    LabelRect()->setFillColor(c);
    MarkRect()->setFillColor(c);
    refresh();
}

void MapWindow::SaveWindowProperties() {}

void MapWindow::RefreshMap() {
    TimerRefresh()->setMode(fw::Timer::Mode::Single);
}

void MapWindow::PositionAll() {}
void MapWindow::WindowResized() {}

void MapWindow::UpdateStyleInfo() {
    InitNodeTypes(*itsMapCanvas().itsMap);
    InitLinkTypes();
    InitMarkTypes();
    AdjustScrollBars();
}

void MapWindow::NodeTypeClicked(std::int64_t, bool isDouble) {
    if (isDouble)
        NodeCreate();
}

void MapWindow::StyleSetup(std::int64_t index) { NodeTypes()->SetIndex(index); }

void MapWindow::NodeCreate() {
    itsMapCanvas().EditOpenNode(NodeTypes()->GetIndex(), GetMark(), LabelField()->text(), NoteField()->text());
    LabelField()->SetSelected();
}

void MapWindow::InitNodeTypes(Map& net) {
    const std::int64_t selected = NodeTypes()->GetIndex();
    NodeTypes()->SetupNodes(net, contentWidth() - 4);
    if (selected >= 0 && selected < net.Styles.count())
        NodeTypes()->SetIndex(selected);
    NodeTypes()->refresh();
}

bool MapWindow::DoKey(const QString& key) {
    // Return confirms the editors; Shift-Return is a line break.
    if (key == QString(QChar(13)) || key == QString(QChar(3))) {
        if (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier)
            return false;
        NodeCreate();
        return true;
    }
    return false;
}

void MapWindow::LinkShowManager() {}
void MapWindow::LinkChanged() {}
void MapWindow::LinkSetup() {}
void MapWindow::LinkUpdateCutoff() {}
void MapWindow::LinkUpdateCutoff1() {}
LinkButton* MapWindow::GetSelectedLinkBut() { return LinkBut(int(CurrLink)); }
std::int64_t MapWindow::GetSelectedLink() { return CurrLink; }
void MapWindow::Centerlinks() {}
void MapWindow::LinkLabChanged() {}
void MapWindow::LinkCheck() {}
void MapWindow::LinkManager() {}
void MapWindow::LinkLabSet() {}
void MapWindow::InitLinkTypes() {}
void MapWindow::InitMarkTypes() {}
void MapWindow::MarkSetup(std::uint32_t) {}
std::uint32_t MapWindow::GetMark() { return 0; }
void MapWindow::MarkChkChanged(int) {}
void MapWindow::CenterMarks() {}
void MapWindow::ScriptRunx() {}
void MapWindow::DoPrint(bool, bool, bool, bool) {}
void MapWindow::TransferStyles() { UpdateStyleInfo(); }

// --- the canvas -------------------------------------------------------------------------------

void MapCanvas::NodesAlign(std::int64_t, bool) {}
void MapCanvas::NodesSpread(std::int64_t, bool) {}
void MapCanvas::NodesSeparate(std::int64_t, std::int64_t, bool) {}
void MapCanvas::NodesResize(bool, bool, bool) {}
void MapCanvas::NodesFlip(bool, bool, bool) {}
void MapCanvas::NodesWrap(bool) {}
void MapCanvas::NodesMinimize(bool) {}

void MapCanvas::NodesNudge(std::int64_t dx, std::int64_t dy, bool withMouseOver) {
    fw::Array<fw::Ref<Node>> nodes = itsMap->GetSelectedNodes(nullptr);
    if (withMouseOver && mouseOver && nodes.indexOf(mouseOver) < 0)
        nodes.append(mouseOver);
    if (nodes.isEmpty())
        return;
    UndoSave(QStringLiteral("Nudge Node"));
    for (const fw::Ref<Node>& node : nodes)
        node->MoveMeBy(dx, dy, true);
    FixChangedMap();
}

void MapCanvas::ChangePos(const fw::Ref<Node>& node, bool repaint) {
    node->Place(1, 0, repaint, 0, -8);
    clickX += 20;
    clickY += node->height + 2;
    if (repaint) {
        const QPoint at = mapFromGlobal(QCursor::pos());
        SetCursor(at.x(), at.y());
    }
}

void MapCanvas::NodesLocate(bool) {}
void MapCanvas::StylesDia() {}
void MapCanvas::StylesDiaFlip() {}
void MapCanvas::CheckDialogHide() {}
void MapCanvas::TransferStyles(Map&) {}

} // namespace tv
