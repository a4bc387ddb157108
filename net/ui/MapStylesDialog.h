#pragma once
// The styles dialog of one net canvas: a floating window over the net window
// with four pages chosen by segments. "Net" sets the background, monochrome
// drawing and link joining and copies every style from a net file chosen
// with Copy or dropped on it; "Node", "Link" and "State" each show one type
// of the net, chosen by name, and Apply, New, Delete or Sort it, each one
// undo step of the net, with nodes and links renumbered so that each keeps
// its type.
//
// The dialog keeps no copy of the net: every command reads the canvas's net
// when it runs, and the pages load from the net's own lists. Edits live in
// the controls until Apply or New; a reload or closing drops them. The
// canvas holds the dialog while it is open (MapCanvas::itsMapStyles);
// closing it (Escape, Ctrl+W, the close box) gives the canvas the focus back.
// Tab reaches every control in the order of the layout, a group's heading
// check box before the group's fields; the shapes and each array of link
// parts are one stop each (ButtonPalette), the swatches one stop each.
//
//   auto* dialog = new tv::MapStylesDialog(canvas);
//   dialog->Setup(-1);   // every page loaded, the Net page shown
//
// Files: MapStylesDialog.cpp (window, pages, alert), MapStylesNodes.cpp (node
// page and commands), MapStylesLinkButtons.cpp (decoration buttons and the
// preview), MapStylesLinks.cpp (link page and commands), MapStylesMarks.cpp
// (state page and commands), MapStylesNet.cpp (net page and copying styles).
#include <cstdint>
#include <functional>

#include <QPointer>
#include <QString>

#include "framework/core/Array.h"
#include "framework/core/Ref.h"
#include "framework/core/Text.h"
#include "framework/gui/Window.h"

namespace fw {
class CheckBox;
class FolderItem;
class GroupBox;
class Label;
class PagePanel;
class PopupMenu;
class PushButton;
class RadioButton;
class SegmentedControl;
class TextField;
} // namespace fw

namespace tv {

class KClick;
class LinkButton;
class Map;
class MapCanvas;
class MenuCombo;
class NodeShapeButton;
class Style;
class Swatch;
class cText;

class MapStylesDialog : public fw::Window {
public:
    // Nets embed pictures of up to 20 MiB each: a net file to take styles
    // from may be large, but not unbounded.
    static constexpr qint64 kMaxStylesFileBytes = qint64(256) * 1024 * 1024;
    static constexpr int kWidth = 305;

    explicit MapStylesDialog(MapCanvas* canvas);

    // --- window and pages -------------------------------------------------------
    // Loads every page from the net, the Node page showing node type n; -2
    // keeps the page shown, any other value ends on the Net page.
    virtual void Setup(std::int64_t n);
    // Shows page 0 to 3 (Net, Node, Link, State) and fits the height to it.
    virtual void AdjustSCItem(int page);
    // A modal alert over the net window while the dialog is hidden.
    virtual void Alert(const QString& heading, const QString& message);

    // --- node page ----------------------------------------------------------------
    // Loads node type index (negative: the first past the rows listed, or
    // the last); rebuild refills NodesCombo first.
    virtual void SetupNodes(std::int64_t index, bool rebuild);
    virtual void SetShapeBut(const Style& type);
    // The form of the pressed shape button (the lowest; 0 when none), its
    // decoration into decoration.
    virtual std::int64_t GetShapeBut(std::int64_t& decoration) const;
    // The flag word of the thirteen check boxes; form and decoration from
    // the shape buttons.
    virtual std::int64_t GetStateFormDec(std::int64_t& form, std::int64_t& decoration) const;
    // The node page's number fields read as typed; false when one is refused
    // (said why beside it, and given the focus).
    bool ReadNodeNumbers();
    virtual void DoApplyStyles();
    virtual void DoNewStyles();
    virtual void DoDeleteStyles();
    virtual void DoSortNodes();

    // --- link decoration buttons ----------------------------------------------------
    // Kinds: "Line", "LineD", "Head", "HeadD", "Tail", "TailD".
    static QString GetValues(const QString& kind);
    static int GetBnd(const QString& kind);
    LinkButton* GetBut(const QString& kind, int index) const;
    void SetupBut(const QString& kind);
    void SetupButtons();
    // Selects member index alone and recomposes the preview.
    void DoLinkBut(const QString& kind, int index);
    // The code picked in the kind's array, 0 when none is.
    std::int64_t LV(const QString& kind) const;
    void SetLinkButtons(const QString& kind, std::int64_t code);
    // Composes the working link type into MasterBut from the page.
    void SetMaster();
    void SetLinkButColor() { SetMaster(); }

    // --- link page ------------------------------------------------------------------
    virtual void SetupLinks(std::int64_t index, bool refill);
    virtual void DoApplyLinks();
    virtual void DoNewLinks();
    virtual void DoDeleteLinks();
    virtual void DoSortLinks();

    // --- state page ------------------------------------------------------------------
    virtual void SetupMarks(std::int64_t row, bool refill);
    virtual void DoApplyMarks();
    virtual void DoNewMarks();
    virtual void DoDeleteMarks();
    virtual void DoSortMarks();

    // --- net page ---------------------------------------------------------------------
    virtual void SetupNet();
    virtual void DoApplyBackground();
    // The styles of the net in text (null: one chosen in the open dialog).
    virtual void DoCopyStyles(const cText* text);
    virtual void DoDrop(fw::DragItem& item);
    // The net of a file to take styles from, decoded into a net of its own
    // (no file, no canvas, never shown); null with the reason in words in
    // error. Only a regular file (links followed) of at most
    // kMaxStylesFileBytes is read.
    static fw::Ref<Map> ReadStylesNet(const QString& path, QString& error);

    // Shows the dialog in front with the focus on its first field: the
    // keyboard works in it at once.
    void showInFront();
    void Event_Open() override;
    void Event_Close() override;
    void Event_Deactivate() override;
    // Escape closes the dialog, as Ctrl+W and the close box do.
    bool Event_KeyDown(const QString& key) override;
    void Event_DropObject(fw::DragItem& item, fw::DragAction action) override;

    // --- window-level controls -----------------------------------------------------
    fw::SegmentedControl* SCItem = nullptr;
    fw::PagePanel* PPItem = nullptr;

    // --- Net page ----------------------------------------------------------------------
    fw::GroupBox* GroupBox2 = nullptr;
    KClick* CopyStyles = nullptr;
    fw::GroupBox* GroupBox1 = nullptr;
    fw::CheckBox* ChkBW = nullptr;
    fw::CheckBox* ChkBack = nullptr;
    Swatch* BackC = nullptr;
    fw::Label* Label1 = nullptr;
    fw::RadioButton* RBJoin[2] = {};
    fw::PushButton* ApplyNet = nullptr;

    // --- Node page ---------------------------------------------------------------------
    MenuCombo* NodesCombo = nullptr;
    fw::TextField* NodesText = nullptr;
    fw::PopupMenu* FontMenu = nullptr;
    fw::TextField* LabelSize = nullptr;
    fw::TextField* FileExtension = nullptr;
    fw::CheckBox* ChkHead = nullptr;
    fw::CheckBox* HeadLeft = nullptr;
    fw::CheckBox* HeadLine = nullptr;
    fw::CheckBox* HeadItalic = nullptr;
    fw::CheckBox* HeadBold = nullptr;
    Swatch* TypeC = nullptr;
    fw::CheckBox* ChkBody = nullptr;
    fw::CheckBox* LabelWrap = nullptr;
    fw::CheckBox* LabelItalic = nullptr;
    fw::CheckBox* LabelBold = nullptr;
    Swatch* LabelC = nullptr;
    fw::TextField* MarginH = nullptr;
    fw::TextField* MarginV = nullptr;
    fw::TextField* MarginI = nullptr;
    NodeShapeButton* Shape[12] = {};
    fw::CheckBox* ChkFrame = nullptr;
    fw::TextField* FrameW = nullptr;
    Swatch* FrameC = nullptr;
    fw::CheckBox* ChkFill = nullptr;
    fw::CheckBox* FillScale = nullptr;
    fw::CheckBox* FillRatio = nullptr;
    Swatch* FillC = nullptr;
    fw::PushButton* SortNodes = nullptr;
    fw::PushButton* DeleteNodes = nullptr;
    fw::PushButton* NewNodes = nullptr;
    fw::PushButton* ApplyNode = nullptr;

    // --- Link page ----------------------------------------------------------------------
    MenuCombo* LinksCombo = nullptr;
    fw::TextField* LinksText = nullptr;
    LinkButton* MasterBut = nullptr;
    fw::CheckBox* LReverse = nullptr;
    Swatch* LinkLine = nullptr;
    Swatch* LinkCenter = nullptr;
    Swatch* LinkHead = nullptr;
    Swatch* LinkTail = nullptr;
    LinkButton* LineBut[13] = {};
    LinkButton* CenterBut[23] = {};
    LinkButton* HeadBut[15] = {};
    LinkButton* HeadDBut[23] = {};
    LinkButton* TailBut[15] = {};
    LinkButton* TailDBut[23] = {};
    fw::PushButton* SortLinks = nullptr;
    fw::PushButton* DeleteLinks = nullptr;
    fw::PushButton* NewLinks = nullptr;
    fw::PushButton* ApplyLink = nullptr;

    // --- State page ----------------------------------------------------------------------
    MenuCombo* MarksCombo = nullptr;
    fw::TextField* MarksText = nullptr;
    Swatch* MarkC = nullptr;
    Swatch* MarkF = nullptr;
    fw::PushButton* SortMarks = nullptr;
    fw::PushButton* DeleteMarks = nullptr;
    fw::PushButton* NewMarks = nullptr;
    fw::PushButton* ApplyMark = nullptr;

    // The shape button pressed last on the Node page.
    int shapenum = 0;

    MapCanvas* MyMapCanvas() const;

protected:
    // Layout, one page each (the Net page's file is MapStylesNet.cpp, ...).
    void CreateNetPage(QWidget* page);
    void CreateNodePage(QWidget* page);
    void CreateLinkPage(QWidget* page);
    void CreateMarkPage(QWidget* page);

    void SCItem_Clicked(int index) { AdjustSCItem(index); }
    void NodesCombo_Action();
    bool Shape_MouseDown(int index, int x, int y);
    void LinksCombo_Action();
    void LReverse_Clicked() { SetMaster(); }
    bool LinkBut_MouseDown(const QString& kind, int index);
    void MarksCombo_Action();
    void CopyStyles_Clicked() { DoCopyStyles(nullptr); }

    // The net the commands change; null (nothing done) when the canvas is
    // gone or its net is locked.
    Map* editableNet() const;
    Map* net() const;
    // The combo still lists the net's types of that kind (the net can change
    // behind the dialog: an undo, a script). When it does not, the pages are
    // reloaded and false answered: the command does nothing.
    template <class T>
    bool comboCurrent(const MenuCombo& combo, const T& list);
    // The first type other than `except` named `name` (letter case ignored); -1.
    template <class T>
    static qsizetype findNamed(const fw::Array<fw::Ref<T>>& list, const QString& name, std::int64_t except = -1) {
        for (qsizetype i = 0; i < list.count(); ++i)
            if (i != except && fw::sameText(list[i]->name, name))
                return i;
        return -1;
    }
    // What tells the Node, Link and State pages' Apply, New, Delete and Sort
    // apart: the page's combo, its reload, and the words of its steps and
    // alerts. The commands themselves are one skeleton over the type list.
    struct TypePage {
        MenuCombo* MapStylesDialog::*combo;
        void (MapStylesDialog::*load)(std::int64_t row, bool refill);
        const char* applyStep;
        const char* newStep;
        const char* deleteStep;
        const char* sortTitle;
        const char* sortStep;
        const char* renamedTitle;   // Apply to another type's name
        const char* renamedText;
        const char* takenTitle;     // New with a name in use
        const char* takenText;
        const char* fullTitle;      // New with kMaxTypes types
        const char* fullText;
        const char* lastTitle;      // Delete of the only type
        const char* lastText;
        // The only type is refused before the combo is checked against the
        // list (the State page), where the others check the combo first.
        bool lastBeforeCheck;
        // Delete shows the first type, where the others show the next one.
        bool deleteShowsFirst;
    };
    template <class T>
    using TypeList = fw::Array<fw::Ref<T>> Map::*;
    // Each changes the net in one undo step named by the page, then reloads
    // the page on the type it leaves chosen and updates the net window.
    // `change` records the step itself, under `step`.
    template <class T>
    void applyType(const TypePage& page, TypeList<T> list,
                   const std::function<void(Map&, std::int64_t index, const QString& name, const QString& step)>&
                       change);
    template <class T>
    void newType(const TypePage& page, TypeList<T> list, const std::function<void(Map&, const QString& name)>& add);
    // True when a type was deleted.
    template <class T>
    bool deleteType(const TypePage& page, TypeList<T> list,
                    const std::function<void(Map&, std::int64_t index)>& remove);
    template <class T>
    void sortTypes(const TypePage& page, TypeList<T> list,
                   const std::function<void(Map&, const fw::Array<std::int64_t>& order)>& sort);
    static const TypePage kNodePage, kLinkPage, kMarkPage;
    // The Sort, Delete, New and Apply buttons of a type page, left to right
    // in a row at `top`, each running its command guarded.
    struct CommandButton {
        fw::PushButton** button;
        const char* name;
        const char* caption;
        const char* help;
        void (MapStylesDialog::*command)();
    };
    void addTypeCommands(QWidget* page, int top, const CommandButton (&buttons)[4]);

    // A command: an exception raised in it is shown as an alert.
    void guarded(const std::function<void()>& command);
    // Takes the styles of the net (one undo step) and reloads the pages.
    void takeStylesOf(Map& source);
    void updateStyleInfo();

    QPointer<MapCanvas> canvas_;
    // What the Node page loaded into FontMenu: the stored list goes back
    // while its row is unchanged.
    int fontRowLoaded_ = -1;
    QString fontLoaded_;
    // The family the font menu was last searched for and the row that gave:
    // its rows are filled once, so the same family finds the same row.
    QString fontSearched_;
    int fontSearchedRow_ = -1;
    // The codes of the link type last loaded: an array without a pick (a
    // code no member carries) gives its code back.
    std::int64_t linkCodesLoaded_[6] = {};
    bool linkLoaded_ = false;
};

} // namespace tv
