#pragma once
// The canvas of a net window: it owns the net it shows (itsMap), the net's
// script context and the undo list, paints the net from its scroll origin
// and turns the user's mouse, keys, menus, clipboard and drops into edits of
// the net. Every editing command is one of its methods.
//
// Coordinates: canvas coordinates are pixels from the canvas's top-left
// corner (what mouse events give); net coordinates are those stored in
// nodes and links: net point = canvas point + (oriX, oriY). Times are ticks
// of 1/60 second (fw::Clock::ticks).
//
// The editing cycle: a command records one named undo step (UndoSave, the
// net's parts taken before it changes anything, of which the step keeps
// those the command changed), changes the net
// (which collects the areas to repaint in cRect::InvalidArea()) and ends
// with FixChangedMap: repaint that area, move the net back so that its
// nodes' box widened by 4 starts at 0, 0, shift the scroll origin by the
// same amount so that nothing moves on screen, update the scroll bars.
//
// The operations live in the .cpp files of their topics: MapCanvas.cpp
// (state, set-up, painting, scrolling), MapCanvasMouse.cpp (gestures and
// cursors), MapCanvasUndo.cpp, MapCanvasClipboard.cpp (copy, paste, drag
// and drop, pictures), MapCanvasMenu.cpp (context menu and Edit menu),
// MapCanvasEdit.cpp (opening and adding nodes), MapCanvasKeys.cpp (keys,
// the keyboard's node and links made by the keyboard, locked nets and the
// interaction script), MapCanvasAccessible.cpp (what a screen reader reads of
// the nodes and links); the layout commands in the files of the arrangement
// commands.
//
//   auto* window = tv::MapWindow::Construct();       // the canvas holds an empty net
//   tv::MapCanvas& canvas = window->itsMapCanvas();
//   canvas.itsMap->AddNode(0, 10, 10, "Idea");
//   canvas.FixChangedMap();
#include <cstdint>
#include <functional>
#include <optional>

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>

#include "framework/core/Ref.h"
#include "net/Map.h"
#include "net/MapUndo.h"
#include "net/Node.h"
#include "net/NodesDrag.h"
#include "util/ui/ScrollCanvas.h"

namespace fw {
class DragItem;
class Graphics;
} // namespace fw

namespace tv {

class cText;
class MapContext;
class MapStylesDialog;
class MapView;
class MapWindow;

class MapCanvas : public ScrollCanvas {
public:
    MapCanvas(QWidget* parent, const QString& name, int index = -1);
    ~MapCanvas() override;

    // --- state (all start at zero, false, nil or empty) ---------------------------------
    // The net shown and edited; never nil.
    fw::Ref<Map> itsMap;
    // The pointer in canvas coordinates as last seen by SetCursor or a drag step.
    std::int64_t trackX = 0;
    std::int64_t trackY = 0;
    // Canvas position of the last press; pasted, dropped and added nodes go there.
    std::int64_t clickX = 0;
    std::int64_t clickY = 0;
    // The current press: 1 Shift, 2 Option, 4 single press, 8 double press.
    std::int64_t clicktype = 0;
    // The node under the pointer as of the last cursor update.
    fw::Ref<Node> mouseOver;
    // The cursor code chosen by the last cursor update; the press decides its gesture by it.
    std::int64_t hitType = 0;
    // While a link line is drawn: the node under its free end (not the start node).
    fw::Ref<Node> bandHit;
    bool mouseDown = false;
    std::int64_t TimeDown = 0;
    QPointer<MapStylesDialog> itsMapStyles;
    // True at each press; the first move or resize of the gesture records its step.
    bool DoUndo = false;
    QList<fw::Ref<MapUndo>> UndoData;
    // The net as it stood before each Undo since the last step, newest last.
    QList<fw::Ref<MapUndo>> RedoData;
    // A drag of the selection out of the canvas was started during this press.
    bool holdDrag = false;
    std::int64_t mScriptN = 0;
    // The gesture moved or resized nodes: the release normalises the net.
    bool fixMap = false;
    fw::Ref<MapContext> itsScripts;
    QString interactScript;
    bool mScriptRunning = false;
    // The next press is ignored (after a context menu), unless the pointer moves first.
    bool mDiscardClick = false;
    // The drag set of the current node drag.
    std::optional<NodesDrag> NodesD;
    // The selection state a press gives: 2 with Command held, else 1.
    std::int64_t newsel = 0;
    bool shiftKey = false;

    // The node open in the label and note editors, held weakly: nil once the
    // node is gone (an undo rebuilds every node).
    fw::Ref<Node> opennode() const { return wrOpenNode.lock(); }
    void setOpennode(const fw::Ref<Node>& node) { wrOpenNode = node; }
    fw::WeakRef<Node> wrOpenNode;

    // --- set-up, painting and scrolling -----------------------------------------------------
    // Keyboard focus, accepted drops, a new empty net bound to this canvas,
    // its script context, the click point centred.
    virtual void Init();
    void Event_Open() override;
    void Event_Close() override;
    void Event_Paint(fw::Graphics& g, const QRegion& areas) override;
    virtual void SetSelectAll(std::int64_t state, bool repaint);
    virtual void SetNodeSelect(std::int64_t index, std::int64_t state, bool repaint);
    virtual void SetNodeMark(std::int64_t index, std::uint32_t mark, bool repaint);
    // A rectangle in net coordinates; nil flushes the collected repaint area.
    virtual void RepaintRect(const cRect* rect);
    virtual void FixChangedMap();
    virtual void ScrollToX(std::int64_t x);
    virtual void ScrollToY(std::int64_t y);
    virtual void ScrollByX(std::int64_t dx);
    virtual void ScrollByY(std::int64_t dy);
    virtual void CenterPos();
    // The window that holds the canvas, nil while it has none.
    virtual MapWindow* GetWindow() const;
    virtual QString GetTitle() const;
    // Copies of the selected nodes (all when none is selected) and their links.
    virtual fw::Ref<Map> Selected();
    // Shows another net: binds it to this canvas (the opener of analysis nets).
    void setItsMap(const fw::Ref<Map>& net);
    // Sets the scroll origin without moving pixels (the window's openers).
    void setOrigin(std::int64_t x, std::int64_t y);
    void takeFocus();
    // The canvas that shows the net, nil when none does.
    static MapCanvas* Of(const Map& net);

    // --- undo ------------------------------------------------------------------------------
    virtual void UndoSave(const QString& stepName);
    virtual void Undo();
    // Does the step last undone again; the net as it stood goes back onto
    // the undo list. Nothing when nothing was undone since the last step.
    virtual void Redo();
    virtual void UndoClearLast();
    // The name of the newest step, "" when there is none.
    QString UndoName() const;
    // The name of the step Redo would do again, "" when there is none.
    QString RedoName() const;
    // Every edit command records through this: the snapshot is taken before
    // the edit and kept (marking the net changed) only when the edit changed
    // the net's text; true then. A command that changes nothing leaves no
    // step and the changed mark as it was.
    bool RecordEdit(const QString& stepName, const std::function<void()>& edit);
    // A command that keeps its step whatever it changes: the snapshot is
    // taken before the change and kept after it, and none is kept when the
    // change raises (a refusal leaves the net as it was).
    void RecordStep(const QString& stepName, const std::function<void()>& change);
    // The same for a command that changes only the given nodes in place
    // (moved, resized, retyped, relabelled, their links laid out again), and
    // may move the net as a whole: the step is taken of those nodes and the
    // links that meet them, as a gesture's is, and costs them, not the net.
    bool RecordEdit(const QString& stepName, const fw::Array<fw::Ref<Node>>& nodes,
                    const std::function<void()>& edit);
    void RecordStep(const QString& stepName, const fw::Array<fw::Ref<Node>>& nodes,
                    const std::function<void()>& change);
    // The same for a command that changes the net's head (its types, its
    // look) and keeps in the step's parts each node and link it changes as
    // it reaches it (MapParts::KeepNode, KeepLink), in the pass it makes
    // anyway: the step holds what changed without a pass of its own.
    void RecordStepKeeping(const QString& stepName, const std::function<void(MapParts&)>& change);

    // --- clipboard, drag and drop, paste ----------------------------------------------------
    virtual void DoCopy();
    virtual void DoPaste();
    virtual void DoMapPaste(const QString& netText);
    virtual void DoTextPaste(cText& text);
    virtual void DoTextPaste(const QString& text);
    virtual fw::Ref<Node> AddCentredNode(const QString& label, const QString& note, std::int64_t type, bool fix);
    virtual void DoFilePaste(const fw::FolderItem& file);
    virtual void DragObject();
    virtual void Event_DropObject(fw::DragItem& item, fw::DragAction action);
    virtual void DropObject(fw::DragItem& item);
    virtual void PictureAdd(bool embed);
    virtual void PicturesEmbed();
    // Reads the net text into the canvas's net; false when it is no readable net,
    // after an alert with the reader's reason.
    virtual bool OpenMap(cText& text);
    // The same without the alert, for callers that report the failure themselves
    // (the reason is the net's ReadError()).
    bool ReadMap(cText& text);
    virtual void Clear();
    virtual void PrinterClear();

    // --- what a screen reader reads ---------------------------------------------------------------
    // A list whose items are the nodes (children 0 to n-1, in the net's
    // order) and then the links; made only when an assistive client asks.
    QAccessibleInterface* makeAccessible() override;

    // --- context menu and Edit menu ----------------------------------------------------------
    // The node menu for the node under the pointer, else the net menu, at
    // the pointer (or where a menu key asked for it).
    virtual void DoMenu();
    // The menu key, or Shift+F10: the node menu of the keyboard's node,
    // opened at that node, or the net menu at the view's middle when no
    // node is selected; what a right click opens.
    void KeyMenu();
    void Event_EnableMenuItems() override;
    virtual bool _EditCut_Action();
    virtual bool _EditCopy_Action();
    virtual bool _EditPaste_Action();
    virtual bool _EditClear_Action();
    virtual bool _EditSelectAll_Action();
    virtual bool _DebugA_Action();
    virtual bool _DebugB_Action();
    virtual bool _DebugC_Action();
    virtual bool _DebugD_Action();
    virtual bool _DebugE_Action();
    virtual void DeleteSelected();
    virtual void NodesGroup(bool group);
    virtual void NodesSend(const fw::Ref<Node>& node, const QString& command);
    // Changes node type `typeIndex` through `change` and lays its nodes out
    // again (Map::ChangeNodeType), in one undo step named `stepName` kept
    // whatever it changed; a refusal raises NetException, changes nothing
    // and keeps no step.
    virtual void StyleChange(std::int64_t typeIndex, const std::function<void(Style&)>& change,
                             const QString& stepName);
    virtual void SetMarkAll(std::uint32_t mark, bool repaint);
    virtual void DoExportWebMap(std::int64_t targetKind);
    // Carries out the context menu's choice (its value, "Align Left"); n is
    // the step read from the label editor.
    void RunMenuCommand(const QString& value, std::int64_t n);
    // Runs the net script of the name from the menu: its "Run" entry, and on
    // a locked net it becomes the net's interaction script.
    void RunScript(const QString& name);
    // "Export image" of the selection (all when none): "PDF", "SVG", "PNG",
    // "PNG x2", … "JPEG x3".
    void ExportImage(const QString& kind);
    // Unlocks a locked net (the Edit menu's Unlock): it takes edits again.
    virtual bool _EditUnlock_Action();

    // --- opening and adding nodes -------------------------------------------------------------
    virtual void EditDiaOpen(bool withNote);
    virtual void EditDia(std::int64_t typeIndex, std::uint32_t mark, const QString& label, const QString& note);
    virtual void EditOpenNode(std::int64_t typeIndex, std::uint32_t mark, const QString& label, const QString& note);
    // Runs `use` while the net shows what EditOpenNode would make of the
    // editors' words (the open node edited, or a new node where it would
    // go), and then puts the net back as it was: no step is recorded.
    void WithOpenNodeSeen(std::int64_t typeIndex, std::uint32_t mark, const QString& label, const QString& note,
                          const std::function<void()>& use);

    // --- keys, locked nets and the interaction script -------------------------------------------
    // The arrows go from node to node (Command with them nudges the
    // selection), Return opens the keyboard's node into the label editor
    // (with no node selected it is taken and does nothing), Command+L
    // starts a link from it whose other end the arrows choose (Return makes
    // it with the link type chosen in the window, Escape cancels), Insert
    // opens the label editor for a new node beside it, Page Down and Page
    // Up walk its links (MoveKeyLink), Delete and Backspace delete the
    // selection. A node made, a link begun and a link made are told to a
    // screen reader in words (fw::announce).
    bool Event_KeyDown(const QString& key) override;
    virtual bool DoKeyDown(const QString& key);
    // The node the keyboard stands on: the one the arrows led to last while
    // it is selected, else the first selected node; nil when none is.
    fw::Ref<Node> KeyNode() const;
    // The node becomes the only one selected and the keyboard's node, in
    // view; a screen reader hears of it.
    void SetKeyNode(const fw::Ref<Node>& node);
    // From the keyboard's node to the nearest node that way (an arrow's
    // character); with no keyboard's node, to the node nearest the view's middle.
    void MoveKeyNode(const QString& arrow);
    // Return: the keyboard's node opened into the label editor, as a double
    // click opens it; false when no node is selected.
    bool KeyEditNode();
    // Insert: the label editor emptied for a new node (what was typed and
    // not confirmed stays), which goes beside the keyboard's node, or to the
    // view's middle when there is none.
    void KeyNewNode();
    // What Insert and a letter typed on the canvas do first: a link being
    // chosen and the node open in the editors let go, and the next new node
    // placed beside the keyboard's node (the view's middle without one).
    void BeginNewNode();
    // A link chosen by the keyboard: from the keyboard's node, the other end
    // moved by the arrows (the start node is passed over), made by Return.
    void KeyLinkStart();
    void KeyLinkMove(const QString& arrow);
    void KeyLinkMake();
    void KeyLinkCancel();
    bool KeyLinking() const { return !linkFrom_.expired(); }
    // The other end chosen so far, nil before an arrow chose one.
    fw::Ref<Node> KeyLinkEnd() const { return linkTo_.lock(); }
    // The node the keyboard is at, as a screen reader hears it: the end a
    // link goes to while one is chosen, else the keyboard's node.
    fw::Ref<Node> FocusedNode() const;
    // Page Down and Page Up: the keyboard walks to the next (previous) of
    // the keyboard node's links, of all the net's links when no node is
    // selected, round from the last to the first; a screen reader reads
    // the link with its ends and type. An arrow goes back to the nodes.
    void MoveKeyLink(bool forward);
    // The link the keyboard walked to while it is still in the net and
    // meets the keyboard's node (any link when none is selected); nil else.
    fw::Ref<Link> KeyLink() const;
    // The canvas's accessible child the keyboard is at: KeyLink's, else
    // FocusedNode's; -1 for none.
    int FocusedChild() const;
    // What a screen reader says of a node ("Town") and of a link ("from
    // Town to Hills, Arrow"; a labelled link's label first).
    QString SpokenNode(const Node& node) const;
    QString SpokenLink(const Link& link) const;
    // Tells a screen reader of a link made (of type `type`, a new one or
    // one given that type) or, with a type below 0, taken away.
    void TellLinkEdit(const Node& from, const Node& to, std::int64_t type);
    // Deletes the selected nodes by key and tells a screen reader which
    // went, with the links that went with them.
    void KeyDeleteNodes();
    void Event_GotFocus() override;
    void Event_LostFocus() override;
    virtual void ScriptInteract(const QString& eventName, const QString& argument);
    virtual void AddLocalScripts();

    // --- mouse gestures -------------------------------------------------------------------------------
    void Event_MouseMove(int x, int y) override;
    void Event_MouseExit() override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    virtual void SetCursor(std::int64_t x, std::int64_t y);
    virtual void OpenMouseOver();
    virtual void TempDrag(std::int64_t mode);
    virtual void TempLink();
    virtual void TempSelect();
    virtual void TempRecord(std::int64_t sx, std::int64_t sy, bool wholeBand);

    // --- arranging, sizing, locations and styles (the window-side commands) ---------------------
    virtual void NodesAlign(std::int64_t mode, bool repaint);
    virtual void NodesSpread(std::int64_t mode, bool repaint);
    virtual void NodesSeparate(std::int64_t mode, std::int64_t distance, bool repaint);
    virtual void NodesResize(bool sameWidth, bool sameHeight, bool repaint);
    virtual void NodesFlip(bool across, bool down, bool repaint);
    virtual void NodesWrap(bool soft);
    virtual void NodesMinimize(bool repaint);
    virtual void NodesNudge(std::int64_t dx, std::int64_t dy, bool withMouseOver);
    virtual void ChangePos(const fw::Ref<Node>& node, bool repaint);
    virtual void NodesLocate(bool set);
    virtual void StylesDia();
    virtual void StylesDiaFlip();
    virtual void CheckDialogHide();
    // Takes over the other net's types as one step "Transfer Styles"; a
    // locked net is left as it is.
    virtual void TransferStyles(Map& other);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    // Where a menu the keyboard asked for opens, in screen coordinates.
    std::optional<QPoint> menuAt_;
    class View;
    // A step taken open of the net as it is now, under the step's name;
    // the newest kept step, still open, is closed on the net first.
    fw::Ref<MapUndo> Snapshot(const QString& stepName);
    // The same of the nodes given and the links that meet them only.
    fw::Ref<MapUndo> SnapshotOf(const QString& stepName, const fw::Array<fw::Ref<Node>>& nodes);
    // An open step of the parts, with the scroll origin and saved state.
    fw::Ref<MapUndo> stepOf(MapParts parts, const QString& stepName);
    // Runs the edit; keeps its step only when the net changed: true then.
    bool keepIfChanged(const fw::Ref<MapUndo>& step, const std::function<void()>& edit);
    // Closes the newest kept step when it is still open.
    void CloseTopStep();
    // Undo and Redo: the newest step of `from` is put into the net when its
    // type lists read, and what it changed, as it stood, goes onto `to`.
    void StepBack(QList<fw::Ref<MapUndo>>& from, QList<fw::Ref<MapUndo>>& to, const QString& verb);
    // FixChangedMap, for a net whose own rectangle is already its extent
    // when `extentKnown`.
    void fixChangedNet(bool extentKnown);
    // Appends the step (the oldest goes beyond the limit), marks the net
    // changed and has an open step closed when the loop turns again.
    void KeepStep(const fw::Ref<MapUndo>& step);
    // A gesture's step: taken at its first move of the nodes it moves or
    // resizes and the links that meet them, kept at the release when the
    // net changed.
    void BeginGestureStep(const QString& stepName, const fw::Array<fw::Ref<Node>>& nodes,
                          const fw::Array<fw::Ref<Link>>& links);
    void EndGestureStep();
    // The modifier keys of the mouse or key event being handled.
    bool shiftHeld() const { return modifiers_ & Qt::ShiftModifier; }
    bool optionHeld() const { return modifiers_ & Qt::AltModifier; }
    bool commandHeld() const { return modifiers_ & Qt::ControlModifier; }
    // The Option gestures (dragging out, the second selection's rubber band,
    // the page outlines) also start with Command: many window managers keep
    // Alt-drags for themselves.
    bool optionGesture() const { return optionHeld() || commandHeld(); }

    // The focused link's ring in canvas pixels, empty while none is focused.
    QRect keyLinkBox() const;
    // The link the keyboard is at (nil: none), its ring drawn again.
    void setKeyLink(const fw::Ref<Link>& link);
    // Scrolls the pixels (Canvas::scroll), the focus ring kept at the edge.
    void scrollPixels(int dx, int dy);
    // Scrolls so that the node (or link) shows whole, where it can.
    void ScrollToShow(const cRect& node);
    // The band of a keyboard link from its start to the end chosen.
    void ShowKeyLinkBand();

    // What the net holds weakly as its view; it lives as long as the canvas.
    fw::Ref<MapView> view_;
    fw::WeakRef<Node> keyNode_;
    // The node Insert asked the next new node to go beside.
    fw::WeakRef<Node> besideNode_;
    fw::WeakRef<Node> linkFrom_;
    fw::WeakRef<Node> linkTo_;
    fw::WeakRef<Link> keyLink_;
    fw::Ref<MapUndo> pendingStep_;
    Qt::KeyboardModifiers modifiers_;
};

} // namespace tv
