#pragma once
// The single-grid window: it keeps its grid as its document, records itself
// as the grid's window, and shows the grid on six pages (Options, Elements,
// Constructs, Classes, Items, Scripts) above a bar of analysis buttons. Its
// frame and page controls are built here (GridWindowFrame.cpp,
// GridWindowPages.cpp); the lists' filling, editing and the analyses come
// with the window's editing and setup code.
//
// The bars below the lists, the terminology group and the Items buttons keep
// their width and stay centred as the window grows: d = (width - 600) / 2.
//
// A window is held through fw::Ref by the list of open grid windows; the grid
// holds it only weakly, so closing (Close, or the user closing the window on
// screen) releases it and the grid's window link reads as none afterwards.
// The window on screen answers File › Save and Save As through the grid and
// asks before a changed grid is closed.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QList>
#include <QPointer>
#include <QString>

#include "framework/core/FolderItem.h"
#include "framework/core/Ref.h"
#include "framework/core/Variant.h"
#include "grid/GridWindowInterface.h"
#include "grid/ui/GridWindowPageControls.h"
#include "grid/GridUndoStep.h"

namespace fw {
class CheckBox;
class DragItem;
class Label;
class ListBox;
class PopupMenu;
class RadioButton;
class Rectangle;
class RuntimeException;
class ScrollBar;
class TextField;
class Timer;
class Window;
namespace script {
class TavroScript;
}
} // namespace fw

namespace tv {

class FPane;
class FTScrollbar;
class Grid;
class GridCompare;
class GridScripts;
namespace GridU {
struct GridFileRead;
}
class KBase;
class MapWindow;
class KClick;
class OStream;
class cMetavalue;
class cDepend;
class Construct;

class GridWindow : public GridWindowInterface, public GridWindowPageControls {
public:
    // The columns of the element, construct and class lists.
    static constexpr int kElementNameColumn = 1, kElementNoteColumn = 2, kElementWeightColumn = 3,
                         kElementValueColumn = 4;
    static constexpr int kConstructNumberColumn = 0, kConstructLeftColumn = 1, kConstructRightColumn = 2,
                         kConstructNameColumn = 3, kConstructNoteColumn = 4, kConstructWeightColumn = 5,
                         kConstructLevelColumn = 6, kConstructOutputColumn = 7, kConstructValueColumn = 8;
    static constexpr int kClassCountColumn = 1, kClassNameColumn = 2, kClassMeaningColumn = 3, kClassNoteColumn = 4;
    // What separates the fields of the lists' copied rows and of the window's
    // stored state; a name or note never holds one.
    static constexpr QChar kTab{9};
    static QString withoutTabs(QString text) { return text.replace(kTab, QLatin1Char(' ')); }

    GridWindow();
    ~GridWindow() override;
    QString className() const override { return QStringLiteral("GridWindow"); }

    // A new window on the grid (a new empty grid for none), held by the
    // open-window list; the grid's window link is set to it. The window is
    // built hidden, in this order: the analysis buttons, the colours, the
    // fonts, the scripts pane, then every pane filled from the grid; its
    // maker shows it.
    static fw::Ref<GridWindow> New(const fw::Ref<Grid>& grid);
    // The title from the grid's file name (a grid without a file keeps
    // "Untitled"), the web and script buttons' labels from the grid, then
    // the window state the grid keeps.
    void InitFromGrid() override;
    void Show() override;
    void setTitle(const QString& title) override;
    QString Title() const override;
    QWidget* Widget() const override;
    // Closes the window and drops it from the open-window list.
    void Close() override;

    fw::Ref<Grid> Document() const { return grid_; }
    // The window on screen; null once closed.
    fw::Window* window() const;
    static const QList<fw::Ref<GridWindow>>& OpenWindows();
    // The open grid window whose window on screen that is; null for any other.
    static GridWindow* OfWindow(const fw::Window* window);

    // --- saving and closing (GridWindow.cpp) -------------------------------------------
    // Saves the grid with the window's state in it (saveAs: always asks for
    // a file). A window still "Untitled" takes the grid's identifier as its
    // title first, which the chooser proposes. Only a written file clears
    // the changed flag; a failed write says so. True when written.
    bool DoSave(bool saveAs);
    // The close request: any script halted ("Closing"), the edit in
    // progress finished, and while the title shows changes the question Save, Don't
    // Save or Cancel. True keeps the window open: on Cancel, and on Save
    // when nothing was written.
    bool CancelClose();
    // The window closes for good: cell edits store nothing from now on, the
    // script context lets go of the console, the registry of its dependents.
    void CloseDown();
    // Commits the Options page's pending field, then saves without asking
    // while the grid is changed.
    void CheckSavex();
    // The menu bar's state while the window is in front: Save and Save As,
    // the Undo item, the Edit items for the page and the focus.
    void EnableMenuItems();

    // --- window state kept in the grid (GridWindowState.cpp) ------------------------------
    // "Window", "EList", "CList" and "XList" from the window; a value equal
    // to its key's default is not kept.
    void WindowPropertiesSave();
    // Applies the keys above and "Analysis", ticking the boxes as clicks
    // would; the stored widths win over those the boxes set. A key with
    // too few fields is left out whole; a sort column, menu row or width
    // the list cannot take is left out alone. Ends unchanged.
    void WindowPropertiesRestore();
    // The grid has unsaved changes. Setting it makes the class covers stale.
    bool XChanged() const;
    void setXChanged(bool changed);

    // --- frame and pages (GridWindowFrame.cpp, GridWindowPages.cpp) ---------------
    // Builds every control on the window, frame first.
    void CreateControls();
    // Keeps the bars, the terminology group and the Items buttons centred.
    void WindowResized();
    void EditPanel_Change();
    // The page change: the page left, the page now shown recorded and
    // entered, the script button shown on the Scripts page alone. Run on
    // the page shown (as saving does), it leaves and enters that page again.
    void TabChange();
    // The leaving and entering actions of page CurrentPanelValue.
    void TabOut();
    void TabIn();
    // The Options page is shown: no control keeps the focus.
    void TabInOptions();
    // The four lists' columns, headings and widths from the show boxes,
    // no sort direction on the element and construct lists, the labels
    // over them from the grid's terms.
    void InitTabPanes();
    void InitLBSorts();
    // The program's font on the Options fields, the lists and the script label.
    void InitFonts();
    // Marks the grid changed.
    void SetDirty();

    // --- the Options page's fields and kinds (GridWindowOptions.cpp) -----------------------
    void bindOptionsPage();
    // Fills the Options page from the grid and forgets what the filling noted,
    // so that nothing is left to store and the grid is not marked changed.
    void InitStatus();
    // The pages' titles and the menus' labels from the grid's terms.
    void InitHeaders();
    // Commits the pending Options field (XSChanged) as the step "Change
    // Options Data": its text cleaned, or for the rating scale a whole
    // number, the minimum from -100 to 99, the maximum above the minimum up
    // to 100, written back into the field. A value the grid already holds,
    // letter for letter, records nothing.
    void STextChanged();
    // The same on Return; any other key does nothing.
    void STextChanged(const QString& key);
    // The grid key an Options field edits and the value its text stores
    // (as STextChanged stores it); no key for a field of no key.
    std::pair<QString, fw::Variant> OptionValue(fw::TextField* field);
    // Words typed and not yet stored: an Options field or the annotation
    // not yet left, a meta value's symbol or name not yet committed, a cell
    // of the element or construct list still open.
    bool EditsTyped() const;
    // Runs `use` with those words in the grid, as leaving the field would
    // store them (a list cell's name, pole or note), and then puts back what
    // the grid held: nothing is recorded, no editor ends, the focus stays.
    void WithEditsSeen(const std::function<void()>& use);
    // Those words as they stand now, as edits a grid takes: the window's
    // own, or a copy of it made in the same order (the keep every few
    // minutes puts them into its copy, the window's grid left alone).
    struct TypedEdits {
        // The keyed values leaving the fields would store, in order.
        QList<std::pair<QString, fw::Variant>> values;
        // A list cell's text and where it goes.
        enum class Slot { ElementName, ElementNote, ConstructName, ConstructNote, LeftPole, RightPole };
        struct Text {
            Slot slot;
            std::int64_t index;
            QString text;
        };
        std::vector<Text> texts;
        bool empty() const { return values.isEmpty() && texts.empty(); }
        // Puts them into `grid`: its keyed values set, the texts put where
        // the cell's commit would put them; `putBack` (when given) gets what
        // takes each text back. A slot the grid no longer has takes nothing.
        void putInto(Grid& grid, std::vector<std::function<void()>>* putBack = nullptr) const;
    };
    TypedEdits EditsTypedNow();
    // A field typed into: the window's work moved, its title's mark shown.
    void FieldTyped();
    // Commits the annotation, unchanged, as the step "Change Annotation".
    void SAnnotationChanged();
    // Sets or clears bit 2^index of the grid's "Types"; no undo step.
    void DoTypes(int index, bool ticked);
    // The construct add button from "Types": plain "Add", or the first chosen
    // kind with the chosen kinds as its menu.
    void SetupCTypes();

    // --- the meta values (GridWindowMeta.cpp) ----------------------------------------------
    void bindMetaRows();
    // Gives each meta-value row its code, symbol, name and tick, silently,
    // and rebuilds the grid's meta maps.
    void InitMetavalues();
    // A row's tick: bit of "Meta"; no undo step.
    void DoMetaChanged(const QString& meta, bool enabled);
    // A symbol edit as the step "Change Metavalue Symbol"; a symbol that
    // could begin a number, a blank, or another meta value's code is
    // refused in an alert and the row shows the grid's symbol again.
    void DoMetaSymbolChanged(const QString& meta, const QString& symbol);
    // A name edit as the step "Change Metavalue Name".
    void DoMetaNameChanged(const QString& meta, const QString& name);
    // The grid keys and values the rows' typed symbols and names would
    // store once committed; a symbol the commit refuses stores nothing.
    QList<std::pair<QString, QString>> MetaValuesTyped() const;

    int CurrentPanelValue = 0;
    // Changes counted by SetDirty.
    std::int64_t currState = 0;
    // The Options field whose text changed and is not stored yet.
    fw::TextField* XSChanged = nullptr;
    bool XSAnnotationChanged = false;

    // The frame's and the pages' controls: GridWindowPageControls.

    // --- the Classes page's switch and strip (GridWindowClasses.cpp) -------------------
    // Its controls: GridWindowPageControls.
    void createClassesPage();

    // --- the console, the tab strip, the timers and the script engine -------------------
    // (GridWindowControls.cpp)
    void createConsoleAndStrip();
    // The tabs' captions and colours, the first page selected, the rules' fills.
    void InitColors();
    // A tab was clicked: its page is shown, the previous tab let go.
    void Pane_Clicked(int index);
    // The console's questions, answered by the grid's script context; the
    // console never selects all, and scrolls with ScrollBarV.
    void EText_MouseMove(int x, int y);
    void EText_MouseExit();
    bool EText_MouseDown(int x, int y);
    bool EText_DoCommand(const QString& command);
    bool EText_locForbidden(int x, int y);
    bool EText_selallForbidden();
    FTScrollbar* EText_GetVerticalScrollbar();
    // Works the menu bar's enabled states out again.
    void EnableMenuItemsTimer_Action();
    // The script engine's reports, written to the log.
    bool GridScript_CompilerError(int line, int number, const QString& message);
    void GridScript_RuntimeError(const fw::RuntimeException& failure, int line);
    void GridScript_Print(const QString& text);
    // Arms a one-shot timer: its action runs once, after the current event.
    static void Arm(fw::Timer* timer);
    // A timer of the window, off until armed.
    fw::Timer* oneShot(int periodMs, std::function<void()> action);

    // Their controls: GridWindowPageControls.
    fw::Timer* EnableMenuItemsTimer = nullptr;
    fw::Timer* LBEditTimer = nullptr;
    fw::Timer* SelChkTimer = nullptr;
    fw::Timer* SelTimer = nullptr;
    fw::Timer* LBSortTimer = nullptr;
    // Ends a step a script asked for once the event loop runs again.
    fw::Timer* CloseStepTimer = nullptr;
    // The timers belong to the grid window, not to the window on screen,
    // which may outlive it for a moment: none fires for a window that has gone.
    std::vector<std::unique_ptr<fw::Timer>> timers_;
    std::shared_ptr<fw::script::TavroScript> GridScript;
    std::unique_ptr<GridScripts> itsScripts;

    // --- the undo stack (GridWindowUndo.cpp) -------------------------------------------
    // Every edit is one step that holds what the edit changed
    // (GridUndoStep): it opens here and watches the grid until the edit ends
    // (RecordEdit) or, for a step a script asks for, until the next step, an
    // Undo or Redo, a save or the next turn of the event loop. At most
    // VersionU::gUndoMax + 1 steps are kept, the oldest dropped. Marks the
    // window changed and has the Undo item name the new step soon.
    void UndoSave(const QString& caption);
    // Undo and Redo: the top step of `from` puts the grid back as it holds
    // it and keeps what it replaced, going onto `to`; a step that would give
    // the grid more elements or constructs than it may hold changes nothing.
    bool StepBack(QList<fw::Ref<GridUndoStep>>& from, QList<fw::Ref<GridUndoStep>>& to, const QString& verb);
    // Takes the top step back; one that the grid may not hold is refused in
    // an alert and changes nothing. False, and nothing done, when there is
    // nothing to undo.
    bool Undo();
    // Does the step last undone again, the same way; the grid as it stood
    // goes back onto the undo stack. False when nothing was undone since the
    // last edit.
    bool Redo();
    // Drops the top step of an edit that changed nothing; the grid is untouched.
    void UndoPop();
    // The one way an edit is recorded: opens a step under caption, runs
    // change, and keeps the step only when change answers true. An edit that
    // changes nothing leaves no step, and the window's changed flag and count
    // as they were. Answers what change answered.
    bool RecordEdit(const QString& caption, const std::function<bool()>& change);
    // A script's change: one step, kept also when the change failed midway
    // after it had changed the grid.
    void KeyedEdit(const QString& caption, const std::function<void()>& change) override;
    void Refresh() override { Init(); }
    // What the window now holds is what was saved, whoever saved it: no
    // step taken before counts as saved any more.
    void GridSaved() override { ++savedToken_; }
    // True: marks the window changed and counts the change; false: nothing.
    void SetDirty(bool flag);
    // Fills the window from its grid again, its changed flag as it was.
    void Init();
    // Shows what an Undo or Redo changed, and only that: a list whose items
    // came, went or moved is filled again, the rows of items changed in
    // place are drawn again where they stand, the Options page and the
    // items list follow the keyed values and the class list the classes;
    // its changed flag as it was.
    void ShowApplied(const GridUndoStep::Applied& applied);
    // The value columns' widths from the widest value field, where shown.
    void InitValueWidths();
    // Lists the steps in the log, newest first.
    void DumpUndo();
    // The Edit menu's Undo and Redo items: "Undo " and the top step's
    // caption, or a disabled "Undo" with nothing to undo; the same for Redo.
    void EnableUndoItem();
    // Ends the step still watching the grid, if any.
    void CloseStep();
    // Oldest first; the last is undone first.
    QList<fw::Ref<GridUndoStep>> UndoData;
    // The steps undone since the last edit, newest last.
    QList<fw::Ref<GridUndoStep>> RedoData;
    // The token of the grid as it was opened or last saved: a step taken on
    // an unmarked window keeps it (GridUndoStep::savedState), and an Undo or
    // Redo that puts that grid back clears the changed mark. A save gives a
    // new token, so that no older step counts as saved; a grid opened marked
    // (one made from a table) keeps none.
    std::int64_t savedToken_ = 1;
    // How deep RecordEdit runs: an edit within an edit is part of its step.
    int recording_ = 0;
    // True from the moment the window's closing is accepted (and while Undo
    // ends an edit in progress): list cell edits that end then store nothing.
    bool closed = false;

    // --- deferred cell editing and the row cursor (GridWindowCells.cpp) -----------------
    void bindCellEditing();
    // Asks for cell (row, column) of the list to be opened for editing after
    // the current event; a later request before then replaces it.
    void LBEditTimerSet(fw::ListBox* list, int row, int column);
    // A click on a cell that opens its editor: the row becomes the one
    // selected, then the edit is asked for as LBEditTimerSet does; true.
    // With Ctrl or Shift held it asks for nothing and answers false, so
    // that the list box changes its selection as on the row's number.
    bool EditClickedCell(fw::ListBox* list, int row, int column);
    // A cell whose editor lost the focus shows as a plain cell again.
    static void EndCellEdit(fw::ListBox* list, int row, int column);
    // Opens the requested cell with its text selected; nothing without a request.
    void LBEditTimerAction();
    // Records the cell under (x, y), list coordinates, -1 for none ((-1, -1)
    // when the pointer left), and shows the menu arrow over the values
    // column of the element (4) and construct (8) lists.
    void SetCursor(fw::ListBox* list, int x, int y);
    // A press on a list: `pressedRow` (MenE or MenC) becomes the row under
    // the pointer. On the value column that row alone is selected and the
    // list takes the focus; then, over a row and with `pick` a valid choice
    // of the list's own menu (of `pickCount`), `picked` takes it and the
    // values of construct constructOf(row, pick) pop up, the choice going to
    // `store`. False when no menu opened or the choice changed nothing.
    bool ValueClick(fw::ListBox* list, int valueColumn, int& pressedRow, int& picked, int pick, std::int64_t pickCount,
                    const std::function<std::int64_t(int, int)>& constructOf,
                    const std::function<bool(const QString&)>& store);
    // A digit typed while the list (not a cell editor) has the focus, with
    // one row selected and its value column shown: where every value of the
    // menu the row's value cell would offer is one digit, that entry goes to
    // `store`, as a choice in the menu would (a digit the menu does not
    // offer is refused with a beep); otherwise the key (a digit, "-", or a
    // decimal mark) begins the value in the row's `valueColumn` cell, opened
    // for editing, and the keys typed before it opens follow it there. False
    // for any other key (the list then handles it as usual).
    bool ValueKey(fw::ListBox* list, bool columnShown, int valueColumn, const QString& key, int& pressedRow,
                  int& picked, int pick, std::int64_t pickCount,
                  const std::function<std::int64_t(int, int)>& constructOf,
                  const std::function<bool(const QString&)>& store);
    // The text a value cell's editor stores for the construct: a number on a
    // scale read by the one reader of typed numbers (the point written for a
    // comma), or nothing where it refused it in words beside the list; any
    // other text as typed.
    static std::optional<QString> TypedRating(fw::ListBox& list, tv::Construct& construct, const QString& text);
    // A show box's column shown or hidden as the box now says (the widths
    // from `widths`); the box keeps the focus it had.
    void ShowColumn(fw::ListBox& list, fw::CheckBox* box, int column, const QString& widths);
    // A key on a list at rest (no cell editor open) that the keyboard
    // needs: Return or Enter opens the selected row's `firstColumn` for
    // editing; with the value column shown, Left and Right choose the
    // previous or next entry of the list's menu (the construct or element
    // whose ratings the column shows), so that Up, Down and a digit reach
    // and rate every cell. False for any other key (Tab leaves the list).
    bool RestingListKey(fw::ListBox* list, bool columnShown, fw::PopupMenu* menu, int firstColumn, const QString& key);
    // The value chosen in a menu of values, for element e on construct k, as
    // the step `caption`, the row's value cell refreshed; true when it
    // changed the grid.
    bool StoreValueChoice(fw::ListBox* list, int row, int valueColumn, const QString& caption, std::int64_t k,
                          std::int64_t e, const QString& choice);
    fw::ListBox* TimerLB = nullptr;
    int TimerRow = 0;
    int TimerCol = 0;
    // The keys that began a value, typed into the editor once it opens.
    QString TimerText;
    int mCursorRow = -1;
    int mCursorColumn = -1;

    // --- the construct list's rows (GridWindowConstructRows.cpp) -----------------------
    // A row's tag is its construct's index, shown as the number in its
    // column 0, so rows stay right however the list is sorted. Row selection and the
    // constructs' Selected flags follow each other.
    void bindConstructRows();
    // Headings, alignments, the Output check-box column and the widths the
    // show boxes ask for.
    void InitConstructColumns();
    // One row per construct in construct order, the last element chosen.
    void InitConstructs();
    // The row shows construct `index` as stored (its reversed state
    // untouched), its cells read from the construct, and takes its
    // selection from the construct's flag.
    void CInitRow(int row, std::int64_t index);
    // Column 8: the heading from the constructs' shared type, every row's
    // value for the chosen element (empty with none chosen).
    void SetupConstructsEValues();
    // The element menu rebuilt with element `index` chosen, -1 the last.
    void SetupConstructsEMenu(std::int64_t index);
    // The construct index of a row: the index the row keeps (-1 for none).
    std::int64_t CGetNum(int row) const;
    // The construct a row shows; nil for a row whose construct has gone.
    fw::Ref<tv::Construct> CRowConstruct(int row) const;
    // What a cell shows, read from the row's construct.
    QString CCellText(int row, int column) const;
    // The selected rows, one line each: poles, then name and note as shown;
    // every line ends with the line end.
    QString CGetData() const;
    // Each row's selection into its construct's Selected flag.
    void SetSelectC();
    // The width of a value column: the widest value text plus 10, at least 80.
    QString getValWidthStr();
    // A show box changed: its column is shown at its width or hidden.
    void ShowC_Action(fw::CheckBox* box, int column);
    void MEConstructs_Change();
    void LConstructs_Change();
    // The constructs page is shown.
    void TabInConstructs();

    // --- the construct list's editing (GridWindowConstructCells.cpp) -------------------
    // As the element list: a click on a pole, name, note, weight, level or
    // value cell opens it for editing; the text is stored when the editor
    // closes, as one "Change Construct Data" step that is dropped again when
    // the grid did not change. The "O" column's box stores its tick at once.
    void bindConstructCells();
    bool LConstructs_MouseDown(int x, int y);
    bool CCellClick(fw::ListBox* list, int row, int column, int x, int y);
    // `typed`: the text comes from the cell's editor, whose end by a
    // contextual click stores nothing; text dropped on the cell is stored.
    void CCellAction(fw::ListBox* list, int row, int column, const QString& text, bool typed = true);
    // Tab in a cell (or, as row -1 column 8, the first value) opens the next
    // shown cell; past the last row's cells it adds a construct while the grid may
    // take one.
    void CKey(fw::ListBox* list, int row, int column, const QString& key);
    bool LConstructs_CellKeyDown(int row, int column, const QString& key);
    // Delete (Backspace or the Delete key) deletes the selected constructs;
    // a digit rates, and the keys of RestingListKey.
    bool LConstructs_KeyDown(const QString& key);
    // A press: MenC becomes its row; on a value cell the row alone is
    // selected and the menu of values opens.
    bool CClick(int x, int y);
    // Stores the value chosen in the menu; true when it changed the grid.
    bool CCellMenu(const QString& choice);
    bool CCellHasFocus = false;

    // --- the construct commands (GridWindowConstructCommands.cpp) ----------------------
    // The add, reverse and delete buttons, the list's double click and the
    // construct editor's return. Each records one undo step, and none when it
    // changes nothing.
    void bindConstructCommands();
    // The bar's captions and the add button enabled by the construct limit.
    void DressConstructButtons();
    void CAdder_Clicked();
    // The kind chosen from the add button's menu is kept in the grid
    // ("CAdder"); a new choice marks the window changed, with no undo step.
    void CAdder_CMChanged(const QString& item);
    void CFlip_Clicked();
    // "Add Construct": a construct of the kind the label's first letter names
    // (none: the last construct's kind, or ratings), poles "LHP" and "RHP";
    // then a rating's left pole opens for typing, and any other kind opens
    // the construct editor. False when nothing was added.
    bool CAddUndo(const QString& label);
    // Appends a construct and its row (no undo step of its own). An empty
    // letter takes the last construct's kind, or ratings in a grid without
    // any; with edit, the new construct is opened as CAddUndo says. False for
    // a letter that names no kind.
    bool CAddFull(const QString& letter, const QString& left, const QString& right, const QString& name,
                  const QString& note, bool edit);
    // CAddFull's halves: the construct and its row appended, nothing else
    // refreshed (false for a letter that names no kind); then, once after
    // one or many appends, the menus, the value column and the add button.
    bool CAppend(const QString& letter, const QString& left, const QString& right, const QString& name,
                 const QString& note);
    void CAdded();
    // Opens the construct just added in the last row: a rating's left pole
    // for typing, any other kind in the construct editor.
    void COpenNew(const QString& kind);
    // "Delete Construct" for the selected rows' constructs, after a
    // confirmation when classes depend on them; nothing without a selection.
    void CDelete_();
    // "Reverse Constructs" for the selected rows' constructs; no step when
    // none of them changes (nothing selected, only numbers).
    void CFlip_();
    // Opens the construct editor on the construct of row MenC.
    void CDoubleClick();
    // The construct of row MenC; nil when the row shows none.
    fw::Ref<tv::Construct> CGetConstruct();
    // The editor's OK, as "Change Construct Data" on the construct of row
    // MenC; an answer that changes nothing records no step.
    void CDialogBack(const QString& note, const QString& categories, const QString& minimum, const QString& maximum,
                     const QString& bins, bool plotCategories, bool ordered);
    // The add button is enabled exactly while the grid may take a construct.
    void CCheckLimit();

    // --- the element list's rows and cell editing (GridWindowElementRows.cpp) --------------
    // As the construct list: a row's element is its tag, shown as the number
    // in its column 0.
    // A click on a name, note, weight or value cell opens it for editing; the
    // text is stored when the editor closes, under one undo step that is
    // dropped again when the grid did not change.
    void bindElementRows();
    // Headings, alignments and the widths the show boxes ask for.
    void InitElementColumns();
    // One row per element in element order, the last construct chosen.
    void InitElements();
    // The row shows element `index`, its cells read from the element, and
    // takes its selection from the element's flag.
    void EInitRow(int row, std::int64_t index);
    // The element index of a row: the index the row keeps (-1 for none).
    std::int64_t EGetNum(int row) const;
    // What a cell shows, read from the row's element.
    QString ECellText(int row, int column) const;
    // A rating as a screen reader says it: the element, the construct's
    // poles and the value ("Ann, warm – cold: 3"); empty off the grid.
    QString SpokenRating(std::int64_t element, std::int64_t construct) const;
    // The construct menu rebuilt with construct `index` chosen, -1 the last;
    // the value column follows.
    void SetupElementsCMenu(std::int64_t index);
    // Column 4: the heading from the chosen construct's type (the shared
    // type with none chosen), every row's value on it.
    void SetupElementsCValues();
    bool ECellClick(fw::ListBox* list, int row, int column, int x, int y);
    // `typed`: the text comes from the cell's editor, whose end by a
    // contextual click stores nothing; text dropped on the cell is stored.
    void ECellAction(fw::ListBox* list, int row, int column, const QString& text, bool typed = true);
    // Tab in a cell (or, as row -1 column 4, the first value) opens the next cell.
    void EKey(fw::ListBox* list, int row, int column, const QString& key);
    // A press on a value cell: the row alone selected and the menu of values.
    bool EClick(int x, int y);
    // Stores the value chosen in the menu; true when it changed the grid.
    bool ECellMenu(const QString& choice);
    // The selected rows, one line each: the name, a TAB and the note when
    // notes are shown; every line ends with the line end.
    QString EGetData() const;
    // Each row's selection into its element's Selected flag.
    void SetSelectE();
    void ShowE_Action(fw::CheckBox* box, int column);
    void MCElements_Change();
    // The elements page is shown.
    void TabInElements();
    bool LElements_MouseDown(int x, int y);
    bool LElements_CellKeyDown(int row, int column, const QString& key);
    bool LElements_KeyDown(const QString& key);
    // A press on the heading band ends any cell edit, so that a column can be resized.
    void BugFixColumnResize(fw::ListBox* list, int x, int y);
    bool ECellHasFocus = false;
    int MenE = -1;
    int MenC = -1;

    // --- sorting the lists and the selection check (GridWindowSorting.cpp) ---------------
    // A heading click sorts a list on screen only; its Sort button writes the
    // order shown into the grid. Rows are told apart by the number in column
    // 0, so the same code sorts the element, construct and class lists.
    void bindSorting();
    // How a column of one of the three lists sorts: by the list box's text
    // order, as numbers, by its tick (ticked first) or as ratings (meta
    // values first, in the order "?", "!", "*", "^", "~", then numbers).
    enum class SortKind { Text, Number, Check, Rating };
    SortKind ColumnSortKind(const fw::ListBox* list, int column) const;
    // The comparisons the lists ask for: true with result -1, 0 or 1 for the
    // ascending order, false to leave a text column to the list box.
    bool ListCompareRows(fw::ListBox* list, int row1, int row2, int column, int& result);
    bool ECompareRows(int row1, int row2, int column, int& result);
    bool CCompareRows(int row1, int row2, int column, int& result);
    bool XCompareRows(int row1, int row2, int column, int& result);
    // Store the order shown in the grid as one step ("Sort Elements", "Sort
    // Constructs", "Sort Classes") and fill the window again; an order the
    // grid already has records nothing.
    void ESort();
    void CSort();
    void XSort();
    // True when the list's rows are not in the grid's stored order.
    bool IsLBDisordered(const fw::ListBox* list) const;
    // The number a row shows in column 0; for the element and construct
    // lists the index the row keeps, plus one, read without making the text
    // unless a text of the cell's own stands there.
    double RowNumber(const fw::ListBox* list, int row) const;
    // With false, asks for the lists' selections to be examined once after
    // this event.
    void SelChk(bool flag);
    // Enables the list buttons from the lists: Delete (and for the
    // constructs Reverse) while a row is selected, Sort while a list is out
    // of the grid's order.
    void CheckSelection();
    // Sorts the list again shortly when it is sorted by the edited column.
    void LBSortTimerSet(fw::ListBox* list, int column);
    void LBSortTimerAction();
    fw::ListBox* SortLB = nullptr;

    // --- the element commands (GridWindowElementCommands.cpp) -----------------------------
    void bindElementCommands();
    // A push button below a list in the window's colours with its caption.
    static void SetButtonCaption(KClick* button, const QString& caption);
    // Add: the step "Add Element", a new element "Enter name" whose name
    // cell opens for editing. Nothing while the grid is at its element limit.
    void EAddUndo();
    // Return or Enter in the name cell of the element Add just made,
    // its placeholder name untouched: a placeholder is not a name, so the
    // element is taken back (its Add step undone, nothing to redo) once the
    // editor has closed. False when the key is not such an end.
    bool EWithdrawUnnamed(int row, int column, const QString& key);
    // The step of the newest Add and the element it made.
    fw::Ref<GridUndoStep> addedStep_;
    std::int64_t addedElement_ = -1;
    // The construct the Constructs page's Add made last.
    std::int64_t addedConstruct_ = -1;
    // Return or Enter ending an edit of the item an Add made (`added`, which
    // it clears) hands the focus back to that Add button once the list has
    // closed the editor (FocusAddAgain, on the list's CellLostFocus): the
    // next one is added from where this one was entered.
    void AddAgainOnReturn(KClick* adder, const QString& key, std::int64_t& added, std::int64_t item);
    void FocusAddAgain();
    KClick* addAgain_ = nullptr;
    // Appends an element (an empty name gives "Enter name" and no note) with
    // weight 1 and "?" on every construct, and its row at the end of the list.
    void EAddFull(const QString& name, const QString& note, bool edit);
    // EAddFull's halves: the element and its row appended, nothing else
    // refreshed, its index answered; then, once after one or many appends,
    // the menus, the value column and the Add button, with `edit` the name
    // cell of element `index` opened.
    std::int64_t EAppend(const QString& name, const QString& note);
    void EAdded(std::int64_t index, bool edit);
    // The Add button shows while the grid can take another element.
    void ECheckLimit();
    // Deletes the elements of the selected rows as the step "Delete
    // Element"; with none selected nothing happens.
    void EDeleteSelected();
    // The Delete key: Backspace or Delete.
    static bool IsDeleteKey(const QString& key);
    // Return, or Enter on the keypad.
    static bool IsReturnKey(const QString& key);
    // A double click opens the element dialog for the row under the pointer.
    void EDoubleClick();
    // The dialog's note for the element of row MenE, as the step "Change
    // Element Data" when it differs from the stored note.
    void EDialogBack(const QString& note);
    // The analysis boxes of both lists into the low four bits of "Analysis".
    void SetAnalysisFlags();

    // --- the class list's rows and editing (GridWindowClassRows.cpp) ----------------------
    // A row's class is the number in its column 0, as in the other lists.
    // Names and notes are edited in place; "Add" appends a class, "Delete"
    // removes the selected ones (asking first when remaining classes refer to
    // them); every change is one undo step and is written into the grid's
    // class lines at once.
    void bindClassRows();
    // Headings and the widths the show boxes ask for.
    void InitClassColumns();
    // Covers worked out once, then one row per class in class order.
    void InitClassesLB();
    // The classes page is shown: the rows again when the covers changed.
    void TabinClasses();
    // Number, count of members, name, meaning in the form the switch asks
    // for, note, and the row's selection from the class's flag.
    void XInitRow(int row, std::int64_t index);
    // The wild-card meta values: the text of ClassMeta.
    QString XGetMeta() const;
    // The class index of a row: its number less one.
    std::int64_t XGetNum(int row) const;
    // The selected rows, one line each: the name, then count, meaning and
    // note as shown, joined by TAB; no line end after the last.
    QString XGetData() const;
    bool XClick(int x, int y);
    bool XCellClick(fw::ListBox* list, int row, int column, int x, int y);
    void XCellAction(fw::ListBox* list, int row, int column, const QString& text);
    void XKey(fw::ListBox* list, int row, int column, const QString& key);
    // The class editor on the class of the row last pressed; nothing over no row.
    void XDoubleClick();
    void XDialogBack();
    void XAddUndo();
    void XDelete();
    void XCaseRuleChanged();
    // Each row's selection into its class's Selected flag.
    void SetSelectX();
    void ShowX_Action(fw::CheckBox* box, int column);
    bool LClasses_KeyDown(const QString& key);
    bool LClasses_CellKeyDown(int row, int column, const QString& key);
    // "Rule" is on.
    bool ClassesAsRules() const;
    // The row of the last press in the class list, -1 for none.
    int MenX = -1;

    // --- the class commands (GridWindowClassCommands.cpp) ---------------------------------
    // Classify, export and add to grid read the wild cards, the "Case"/"Rule"
    // switch and the "By" and "Select" boxes when they run.
    void bindClassCommands();
    // The export button's menu, "Export List" its first caption.
    void InitClassCommands();
    // The classification report in the classes' report window.
    void XDoClassify();
    // "Export List" (or any caption not known) writes the descriptions in
    // words, "Export Logic" in logic notation, into the classes' report
    // window; "Export Net" draws the classes as a net in a new net window.
    void XDoExport(const QString& caption);
    // The classes as new elements ("Case") or constructs ("Rule"), only the
    // selected ones with "Select" ticked, as one undo step; refused in an
    // alert when the grid could not hold them.
    void XAddClassesToGrid();
    // Whether the classes may be added to the grid as cases or rules: the
    // grid then holds no more elements (constructs) than its limit, else an
    // alert says so; for cases the number of elements is told and the user
    // agrees (`ask`; without it only the limit is checked). `analysed`: the
    // grid is the copy an analysis runs on.
    bool ClassesFit(const fw::Ref<Grid>& grid, bool asRules, bool selectedOnly, bool ask, bool analysed);
    // Selects in the element list exactly the elements the query covers.
    void XDoSelect(const QString& query, const QString& wildCards);
    // The classes' report window's stream, opened when none is open.
    fw::Ref<OStream> ClassesWS();

    // --- the items list (GridWindowItems.cpp) -------------------------------------------------
    // The grid's own keyed values beside its standard fields. A row's entry
    // is found by the tag of its name cell. Typed, added and dropped names
    // are cleaned and checked alike: no standard field, no other item's name.
    void bindItems();
    // One row per item, in the order the grid's data lists them.
    void InitFields();
    // Fills row `row` (-1 appends one) and answers its index.
    int FInitRow(int row, const QString& name, const QString& value);
    // Adds "Item name" (or "Item name 1", 2, ...) as the step "Add Item".
    void FAddUndo();
    // Stores the item and appends its row (its name cell opened when `edit`);
    // a name that is a standard field or another item's is refused in an
    // alert. True when it stored the item.
    bool FAddFull(const QString& name, const QString& value, bool edit);
    bool FCellClick(fw::ListBox* list, int row, int column, int x, int y);
    void FCellAction(fw::ListBox* list, int row, int column, const QString& text);
    void FDoubleClick();
    // The value dialog's answer for row `row`, stored as it comes.
    void FDialogBack(int row, const QString& value);
    void FDelete();
    void FKey(fw::ListBox* list, int row, int column, const QString& key);
    bool LItems_KeyDown(const QString& key);
    // The row of the last cell click in the items list.
    int menF = -1;
    // A name or label that stands on one line of a record: TABs and line
    // ends made blanks, then trimmed.
    static QString CleanLabel(const QString& text);

    // --- dragging rows and dropping text (GridWindowDrag.cpp) ----------------------------------
    // A plain drag moves rows within the element, construct or class list,
    // on screen only: the list is left unsorted and its Sort button stores
    // the order. A drag with Option (or Ctrl) held carries the selected rows
    // out as text instead. Text dropped on a cell of the element, construct
    // or items list is stored as if typed there; dropped below the rows it
    // adds one element or construct per line, as one step ("Drag Elements",
    // "Drag Constructs") while the grid takes more, or one item per text
    // ("Drag Items", a step each).
    void bindDragAndDrop();
    // Option or Ctrl is held: a drag carries text rather than moving rows.
    static bool DragCarriesText();
    // The selected rows' text, as copying gives it, into the drag.
    void EDrag(fw::ListBox* list, fw::DragItem& item, int row);
    void CDrag(fw::ListBox* list, fw::DragItem& item, int row);
    void XDrag(fw::ListBox* list, fw::DragItem& item, int row);
    // A reorder of the rows: refused while text is carried; else the list
    // loses its sorted column and the Sort button follows soon.
    bool DragReorderRows(fw::ListBox* list);
    void EDrop(fw::ListBox* list, fw::DragItem& item);
    void CDrop(fw::ListBox* list, fw::DragItem& item);
    void FDrop(fw::ListBox* list, fw::DragItem& item);

    // --- reports, exports, expansion, the scripts pane and the registry -----------------
    // (GridWindowReports.cpp, GridWindowExports.cpp, GridWindowScripts.cpp)
    // The developer commands by menu item name.
    void bindReportCommands();
    // The complexity report of the grid as it stands, in a new result window.
    bool _GridComplexity_Action();
    // The values as a tab-separated table / a nested list, on the clipboard.
    bool _GridExcel_Action();
    bool _GridMathematica_Action();
    // The native text and the web form of the grid; the Gower analyses of
    // elements and constructs; four element distance matrices (the order
    // lists narrowed by the Select boxes); the grid and its classes in the log.
    bool _GridDump_Action();
    bool _GridGower1_Action();
    bool _DebugA_Action();
    bool _DebugB_Action();
    bool _DebugC_Action();
    // One element per category for each "*" value / each construct repeated
    // by its whole weight: one undo step, the window filled again.
    bool _GridExpand_Action();
    bool _GridExpandWeight_Action();
    // The script folders and the Scripts button's menu and label.
    void InitScripts();
    // The scripts the folders hold now, as the menu lists them, listed on a
    // worker under the box with Stop; nothing once stopped.
    std::optional<QStringList> ListScripts() const;
    // The Scripts button names the script the grid keeps when the folders
    // hold it, else the first they hold, else says there is none; the
    // grid's "Script" is left as it is. False when the listing was
    // stopped: the button is left as it was.
    bool LabelScripts();
    // Says there is no script to run and where one would be found.
    void AlertNoScripts() const;
    // A script chosen in the menu is kept under "Script"; a new choice marks
    // the window changed.
    void ScriptsKC_CMChanged(const QString& label);
    void ScriptsKC_Clicked();
    // Runs the script of that name afresh; nothing for an empty name.
    void DoRunScript(const QString& name);
    // Entering the pane: the console focused, a waiting script run again
    // with "*" after the grid changed. Leaving it: the window filled again
    // after a script ran or while one waits.
    void TabInScripts();
    void TabOutScripts();
    // Asks for a script file and runs it with the window's own engine.
    bool _DebugExecute_Action();
    // The script state in the log.
    bool _GridScriptM_Action();
    // "/" + the script last started + "/".
    QString scriptCalled;
    // currState when the scripts were last brought up to date.
    std::int64_t scriptState = 0;
    bool mScriptHasRun = false;
    // The window's registry of dependents, the window its master until it closes.
    fw::Ref<cDepend> mDepend;

    // --- the Edit menu and the window's keys (GridWindowEditMenu.cpp) -------------------
    // Edit commands by code: 0 Cut, 1 Copy, 2 Paste, 3 Clear, 4 Select All.
    // On the Elements and Constructs pages the window answers them: on the
    // cell being edited, else Copy puts the selected rows on the clipboard and
    // Select All selects every row. The Options page leaves them to the
    // focused field (false); on the other pages a cell editor or field with
    // the focus takes them, and otherwise they do nothing (true).
    bool DoEditMenu(int code);
    // The menu handlers' answer: the window's, else the focused field's editing.
    bool EditMenu_Action(int code);
    // The Edit menu's item of a command code ("EditCut" … "EditSelectAll").
    static QString EditItemName(int code);
    // Enables the Edit menu's Cut, Copy, Paste, Clear and Select All for the
    // page and the focus.
    void EnableEditItems();
    // A key no control took: a beep, and not handled.
    bool DoKey(const QString& key);
    // Replaces the grid with the grid the text holds, in any grid format, as
    // the step "Drag grid data". Text that is no grid is refused in an alert
    // and changes nothing.
    void Decode(const QString& text);

    // --- the analysis and web buttons (GridWindowAnalysisButtons.cpp) -------------------
    // The eight analysis buttons' labels and looks, and the web button's choices.
    void InitAnalysis();
    // The body of an analysis button runs its analysis; its right end opens
    // the analysis's options first.
    void AKC_Clicked(int index);
    void AKC_Dialog(int index);
    void NBKC_Clicked();
    // The web page chosen in the web button's menu is kept in the grid
    // ("Nimbrel"); a new choice marks the window changed, with no undo step.
    void NBKC_CMChanged(const QString& item);
    // The launcher the name picks ("Matches" as "Match"); other names do nothing.
    void DoAnalysis(const QString& name, bool options);
    void MakeDisplay(bool options);
    // The display windows this window opened follow its grid: soon after an
    // edit, an Undo or a Redo each is drawn again in place (same window,
    // place and scroll position) with the weighting it was made with. One
    // whose net the user has changed is a picture of its own and stays.
    struct FollowingDisplay {
        QPointer<MapWindow> window;
        bool weightElements = false;
        bool weightConstructs = false;
    };
    QList<FollowingDisplay> displays_;
    // The grid's text when the displays were last drawn.
    QString displayedGrid_;
    fw::Timer* DisplaysTimer = nullptr;
    void DisplaysTimer_Action();
    void RedrawDisplay(const FollowingDisplay& display);
    void MakeSynopsis(bool options);
    // FOCUS and principal components refuse, in an alert, a grid analysed
    // with fewer than two elements or constructs.
    void MakeFocus(bool options);
    void MakePrinCom(bool options);
    void MakeCrossplot(bool options);
    void MakeMatches(bool options);
    void MakeCompare(bool options);
    void AlertFOCUS();
    void AlertPrinCom();
    // Reads the file as the second grid of the comparison, on a worker
    // under the box with Stop (GridU::ReadGridFile; with `followLink`, as a
    // drop gives it). A missing file, a folder, a file that is no grid or a
    // read stopped keeps the second grid there was.
    GridU::GridFileRead CompareOpen2(const fw::FolderItem& file, bool followLink = false);
    // The comparison the Compare button keeps for the window's life.
    fw::Ref<GridCompare> itsCompare;
    // The options dialogs that stay open beside the window, one of each
    // kind: asked for again, the open one comes to the front.
    QPointer<fw::Window> itsCrossplotDia;
    QPointer<fw::Window> itsCompareDia;
    QPointer<fw::Window> itsStyleDia;
    // The grid style dialog.
    void MakeStyle();
    // " n elements and m constructs" of the grid last analysed, in the grid's
    // terms, with "(from …)" where "Select" narrows a list.
    QString GetECStr(bool elementsOnly);
    // The order lists of the grid analysed from the Selected flags, for the
    // kinds whose "Select" is ticked.
    void SetupSelection();
    // The grid an analysis works on: the window's own, or with "Include"
    // ticked a copy with the classes added as elements ("Case") or
    // constructs ("Rule"), counted and confirmed first as the class page's
    // own adding is (ClassesFit; `ask` false checks the limit only); every
    // order list reset. Nil when the classes do not fit or the user
    // declined: the analysis does not run.
    fw::Ref<Grid> AnalysisGrid(bool ask = true);
    // Hands the grid to the web page, opening on `page`; weights applied on
    // a grid of no construct kind allow ratings first, as an undo step.
    void DoNimbrel(const QString& page);
    fw::Ref<Grid> mAnalysisGrid;

private:
    // Reads the grid text into a new grid with the window grid's limits and,
    // only when it was read whole, puts its contents in place of the
    // window's grid; otherwise says why in *reason.
    bool replaceGrid(const QString& text, QString* reason);
    // "Export Net": the class net in a new net window; said in an alert when
    // no net window can be made.
    void exportClassNet(bool asRules);
    void createFrame();
    void createOptionsPage();
    void createListPages();
    class Frame;
    // Drops the window from the open-window list, which may release it.
    void forget();
    // The lists' cells stop reading this window (it goes before its frame).
    void detachLists();

    fw::Ref<Grid> grid_;
    // Deletes itself when closed, as every window does.
    QPointer<fw::Window> window_;
    // In the open-window list (OpenWindows), which OfWindow answers from.
    bool listed_ = false;
    // While rows or the element menu are filled from code, their change
    // events copy nothing back.
    bool fillingConstructs_ = false;
    bool fillingElements_ = false;
    bool fillingClasses_ = false;
    fw::Ref<OStream> classesWS_;
};

} // namespace tv
