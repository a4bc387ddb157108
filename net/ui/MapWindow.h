#pragma once
// The net window: the document window in which one net is shown and edited.
// From the top: an upper panel (the label editor in LabelRect, the node-type
// palette, the link-type buttons in LinkRect, the mark boxes and mark-colour
// menu in MarkRect, the note editor), the separator and the splitter handle,
// the canvas (which owns the net) with ScrollBarY at its right, and a bottom
// strip with the link-label switch, the link threshold controls and
// ScrollBarX. How much of the panel shows is the split.
//
// The window holds no net: every operation reaches it through the canvas.
// Openers (a net file, a new net, an analysis net) construct the window,
// install the net in the canvas, optionally LinkShowManager, set the title,
// call Init, then choose the split and size or place the window.
//
//   auto* w = tv::MapWindow::Construct();     // shown, "Untitled", an empty net
//   cText text(file);
//   if (!w->itsMapCanvas().OpenMap(text)) w->closeWindow();
//   w->Init();
//   w->SplitPosition(3, false);
//
// Controls are reached through accessors of their names. Control handlers
// are named control_event; menu handlers after their menu item. A menu
// command goes first to the focused control (the canvas, an editor), then
// to the window. The window's operations live in the .cpp files of their
// topics: MapWindow.cpp (controls, construction, Init, the hooks it
// installs), and the files of geometry, palette, link types, marks, menus
// and editors.
#include <cstdint>
#include <functional>
#include <vector>

#include <QSize>
#include <QString>

#include "framework/gui/Window.h"

namespace fw {
class Canvas;
class CheckBox;
class PopupMenu;
class Rectangle;
class ScrollBar;
class Separator;
class TextField;
class Timer;
} // namespace fw

namespace tv {

class EditPane;
class LinkButton;
class Map;
class MapCanvas;
class NodeTypeCanvas;

class MapWindow : public fw::Window {
public:
    // What a screen reader is told of a window that shows an analysis's
    // chart, with where its numbers are (dataAt).
    static QString chartDescription(const QString& dataAt) {
        return QStringLiteral("A chart drawn as a net. Its numbers are in ") + dataAt;
    }
    // Builds the window and its controls, shown; its canvas holds a new empty net.
    MapWindow();
    ~MapWindow() override;

    // Makes a new net window (set by Install).
    static inline std::function<MapWindow*()> Construct;
    // Sets Construct to the net window and installs the net model's hooks
    // into net windows (the editors' texts, showing an analysis net).
    static void Install();

    // --- properties ---------------------------------------------------------------------
    // Tick count of the last accepted change of the link level.
    std::int64_t clicktime = 0;
    // The index of the selected link-type button: the current link type.
    std::int64_t CurrLink = 0;
    // Vertical mouse position at the press on the splitter.
    int posy = 0;
    // Set while code sets the scroll bars: their changes do not scroll.
    bool NoScroll = false;
    bool LabelHasFocus = false;
    // Set while code sets the mark boxes: their clicks are ignored.
    bool nomarkchange = false;
    // Set while code sets the link-label switch: its action is ignored.
    bool holdLinkLabChange = false;
    // The index of the last link-type button (0 while only the first exists).
    std::int64_t bndLinks = 0;

    // --- accessors ------------------------------------------------------------------------
    EditPane* NoteField() const { return noteField_; }
    NodeTypeCanvas* NodeTypes() const { return nodeTypes_; }
    fw::ScrollBar* ScrollBarY() const { return scrollBarY_; }
    fw::Canvas* WDown() const { return wDown_; }
    fw::TextField* WEDit() const { return wEDit_; }
    fw::Canvas* WUp() const { return wUp_; }
    fw::ScrollBar* ScrollBarX() const { return scrollBarX_; }
    fw::Separator* EditSeparator() const { return editSeparator_; }
    fw::Rectangle* Splitter() const { return splitter_; }
    MapCanvas& itsMapCanvas() const { return *itsMapCanvas_; }
    fw::CheckBox* LinkLabChk() const { return linkLabChk_; }
    fw::Rectangle* LabelRect() const { return labelRect_; }
    EditPane* LabelField() const { return labelField_; }
    fw::Rectangle* MarkRect() const { return markRect_; }
    // 0 to 8; nil for any other index.
    fw::CheckBox* MarkChk(int index) const;
    fw::PopupMenu* MarksMenu() const { return marksMenu_; }
    fw::Rectangle* LinkRect() const { return linkRect_; }
    // 0 to bndLinks; nil for any other index.
    LinkButton* LinkBut(int index) const;
    fw::Timer* TimerRefresh() const { return timerRefresh_; }

    // --- construction and initialisation ---------------------------------------------------
    // Builds the palette, link-type buttons and mark boxes from the canvas's
    // net and places the canvas; openers call it once the net is installed.
    virtual void Init();

    // --- window events --------------------------------------------------------------------------
    void Event_Resized() override;
    void Event_Resizing() override;
    void Event_Activate() override;
    void Event_Deactivate() override;
    bool Event_KeyDown(const QString& key) override;
    bool Event_CancelClose(bool appQuitting) override;
    void Event_EnableMenuItems() override;
    // Words typed into the label or note editor and not yet confirmed are
    // confirmed as Return would (the open node takes them, or a new node is
    // made), so that the end without questions keeps them.
    void takeInEdits() override;
    // Whether the label or note editor holds words typed since it was last
    // filled or confirmed.
    bool EditorsTyped() const;
    bool holdsEditsTyped() const override { return EditorsTyped(); }
    // The editors' words seen in the net as a confirm would put them, the
    // editors and the net's steps left as they are.
    void withEditsSeen(const std::function<void()>& use) override;

    // --- control handlers ------------------------------------------------------------------------
    virtual bool NoteField_KeyDown(const QString& key);
    virtual void NodeTypes_Clicked(std::int64_t index, bool isDouble);
    virtual void ScrollBarY_ValueChanged();
    virtual void WDown_MouseDrag(int x, int y);
    virtual bool WDown_MouseDown(int x, int y);
    virtual bool WEDit_KeyDown(const QString& key);
    virtual void WUp_MouseDrag(int x, int y);
    virtual bool WUp_MouseDown(int x, int y);
    virtual void ScrollBarX_ValueChanged();
    virtual void Splitter_MouseUp(int x, int y);
    virtual void Splitter_MouseDrag(int x, int y);
    virtual void Splitter_Open();
    virtual bool Splitter_MouseDown(int x, int y);
    virtual void LinkLabChk_Action();
    virtual void LabelField_LostFocus();
    virtual void LabelField_GotFocus();
    virtual bool LabelField_KeyDown(const QString& key);
    virtual void MarkChk_Action(int index);
    virtual bool LinkBut_MouseDown(int index, int x, int y);
    virtual void TimerRefresh_Action();

    // --- menu handlers ----------------------------------------------------------------------------
    virtual void AddMenuHandlers();
    virtual bool _FileSave_Action();
    virtual bool _FileSaveAs_Action();
    virtual bool _FilePrint_Action();
    virtual bool _EditUndo_Action();
    virtual bool _EditRedo_Action();
    virtual bool _FilePrintFit_Action();
    virtual bool _EditPaste_Action();
    virtual bool _FilePrintSel_Action();
    virtual bool _FilePrintFitSel_Action();
    virtual bool _TextStyle_Action();
    virtual bool _TextEditStyle_Action();

    // --- geometry, split and scroll bars ----------------------------------------------------------
    virtual void AdjustScrollBars();
    // Sizes the window to show its whole net, at least minWidth by
    // minHeight, held to the screen, and then shows the top-left of what it
    // draws (ShowTopLeftContent).
    virtual void WindowSize(int minWidth, int minHeight);
    // What the net draws first in view: where the left-most node of the
    // first screenful of its rows that hold anything is not shown, the
    // canvas moves to it (on each side where it is not); a net shown from
    // its top-left corner that holds it stays as it is.
    void ShowTopLeftContent();
    // Once the window is sized, for a plot drawn about the net's middle
    // whose labels and charts may widen the net past the screen: a net
    // larger than the canvas is shown with its middle at the canvas's
    // middle, on each side it is larger; one that fits from its top-left
    // corner.
    void ShowMiddle();
    virtual void SplitMove(int position, bool relative);
    virtual void SplitAdjust();
    // 0 panel hidden, 1 label editor, 2 and palette, 3 and link types, 4 and
    // marks, 5 and note editor; with onlyOpen nothing when open that far.
    virtual void SplitPosition(int level, bool onlyOpen);
    virtual int SplitPositionGet();
    virtual void SetBackColor(std::uint32_t colour);
    virtual void SaveWindowProperties();
    virtual void RefreshMap();
    virtual void PositionAll();
    virtual void WindowResized();
    // The smallest window that shows the marks row whole and, below the
    // fully open panel, the handle, kMinCanvas of canvas and the bar; a
    // smaller size (saved, asked for or dragged) is raised to it. It follows
    // the panel, whose rows of types grow as the window narrows.
    QSize LeastSize();
    // The scroll bars' thickness: the vertical bar and the handle stand in
    // the column this wide at the window's right edge.
    static constexpr int kBar = 16;
    // The least height of canvas the window keeps below the open panel.
    static constexpr int kMinCanvas = 60;

    // --- palette, editors, link types and marks ---------------------------------------------------
    virtual void UpdateStyleInfo();
    virtual void NodeTypeClicked(std::int64_t index, bool isDouble);
    virtual void StyleSetup(std::int64_t index);
    // Confirms the editors: the open node is edited, or a node is added.
    virtual void NodeCreate();
    // An opening window takes what the user types first as a new node's
    // label: in the label field when it shows, else on the canvas, whose
    // letters unfold the field (Event_KeyDown).
    void TakeFirstKeys();
    virtual void InitNodeTypes(Map& net);
    // The editors' keys, and those that reach the window: Return confirms
    // (Shift+Return breaks the line), Tab and Shift+Tab go on to the next
    // and the previous of KeyStops, Escape in an editor ends the edit (EndEdit).
    virtual bool DoKey(const QString& key);
    // Where Tab stops, of the controls shown, in the window's keyboard
    // order (group by group, row by row, as it reads): the editors, the
    // node-type palette, the link type chosen (the arrows choose among the
    // types, Space takes one), the mark-colour menu and the mark boxes, the
    // canvas, the link-label switch and the threshold field.
    QList<QWidget*> KeyStops();
    // The focus to the next (or previous) stop, round from the last to the
    // first; leaving the canvas unfolds the panel to the link types first,
    // so that the keyboard reaches every row a net is made with.
    void MoveKeyStop(bool forward);
    // Escape: the words typed and not confirmed are dropped, the open node
    // closes (selected still) and the canvas takes the keys.
    void EndEdit();
    virtual void LinkShowManager();
    // 0 lowers the threshold a level, 1 raises it, 2 applies the field's number.
    virtual void LinkChanged(int kind);
    // Shows the net's threshold in the field and its arrows; leaves the focus.
    virtual void LinkSetup();
    virtual void LinkUpdateCutoff();
    virtual void LinkUpdateCutoff1();
    virtual LinkButton* GetSelectedLinkBut();
    // The current link type for new links.
    virtual std::int64_t GetSelectedLink();
    virtual void Centerlinks();
    virtual void LinkLabChanged(bool show);
    virtual void LinkCheck();
    // The threshold control is in place.
    virtual bool LinkManager();
    // The link-label switch shows the value without changing the net.
    virtual void LinkLabSet(bool show);
    virtual void InitLinkTypes(Map& net);
    // The net's mark types as menu rows; the row selected (-1: the last).
    virtual void InitMarkTypes(Map& net, int row);
    virtual void MarkSetup(std::uint32_t mark);
    virtual std::uint32_t GetMark();
    virtual void MarkChkChanged(int index);
    virtual void CenterMarks();

    // --- saving and printing --------------------------------------------------------------------
    virtual void DoPrint(bool selectionOnly, bool fit, bool limitResolution, bool fromVectorPicture);
    virtual void TransferStyles();

protected:
    // Every Tab and Shift+Tab that no control keeps comes here, and so does
    // the focus of a control that hides: it goes to a stop of KeyStops.
    bool focusNextPrevChild(bool next) override;

private:
    // The control-creation step: every control in the order of the layout.
    void CreateControls();
    // The link-type buttons as one stop of Tab.
    QList<fw::Canvas*> linkRow() const;

    EditPane* noteField_ = nullptr;
    NodeTypeCanvas* nodeTypes_ = nullptr;
    fw::ScrollBar* scrollBarY_ = nullptr;
    fw::Canvas* wDown_ = nullptr;
    fw::TextField* wEDit_ = nullptr;
    fw::Canvas* wUp_ = nullptr;
    fw::ScrollBar* scrollBarX_ = nullptr;
    fw::Separator* editSeparator_ = nullptr;
    fw::Rectangle* splitter_ = nullptr;
    MapCanvas* itsMapCanvas_ = nullptr;
    fw::CheckBox* linkLabChk_ = nullptr;
    fw::Rectangle* labelRect_ = nullptr;
    EditPane* labelField_ = nullptr;
    fw::Rectangle* markRect_ = nullptr;
    std::vector<fw::CheckBox*> markChk_;
    fw::PopupMenu* marksMenu_ = nullptr;
    fw::Rectangle* linkRect_ = nullptr;
    // The link-type buttons; the link types' code makes them.
    std::vector<LinkButton*> linkBut_;
    fw::Timer* timerRefresh_ = nullptr;
    QSize minSize_;
};

} // namespace tv
